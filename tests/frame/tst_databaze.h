#pragma once

#include <QObject>

// The database file commands on the store side: the copy, the deletion of all risk
// records, the window-size row.
class TestDatabaze : public QObject {
    Q_OBJECT
private slots:
    void kopieMaStejneRadky();
    void kopieNahradiCil();
    void kopieOdmitnuta_data();
    void kopieOdmitnuta();
    void kopiePoskozeneho_data();
    void kopiePoskozeneho();
    void navrhKopie();
    void mazaniVyprazdniCtyriTabulky();
    void mazaniVseNeboNic_data();
    void mazaniVseNeboNic();
    void rozmery_data();
    void rozmery();
};
