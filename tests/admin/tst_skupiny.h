#pragma once

#include <QObject>

// The groups list and the new-group dialog.
class TestSkupiny : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void odebrani_data();
    void odebrani();
    void spravciVKazdemPismu();
    void pravaBezVyberu();
    void pridaniStejnehoNazvu();
    void pridaniPrazdneho();
    void pridaniBezNastaveniPrav();
    void pridaniSNastavenimPrav();
    void poPridaniSeznamZpetAPrava();
};
