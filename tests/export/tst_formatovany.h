#pragma once

#include <QObject>

// The formatted export: field rows, title, sub-tables, frames, page breaks, cancel.
class TestFormatovany : public QObject {
    Q_OBJECT
private slots:
    void blokSPodtabulkami();
    void pole_data();
    void pole();
    void zvlastniTexty_data();
    void zvlastniTexty();
    void dlouhyNadpis();
    void zruseniPoDruhemRiziku();
    void zapsanoNaKonci_data();
    void zapsanoNaKonci();
    void idMimoCelaCisla();
    void idZaMezi_data();
    void idZaMezi();
    void chybejiciAPrazdne();
    void nevejdeSeNaList();
    void blokyJsouStejne();
};
