#pragma once

#include <QObject>

// The documents folder, the significance limit and the About box.
class TestVolby : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void slozkaBezVolby();
    void slozkaZvolena();
    void slozkaNenastavena();
    void svazkyZTabulky_data();
    void svazkyZTabulky();
    void slozkaNeexistuje_data();
    void slozkaNeexistuje();
    void slozkaVidet();
    void hlubokaSlozkaOdPrvnihoVykresleni();
    void klavesyPosunDoStran_data();
    void klavesyPosunDoStran();
    void smazanaSlozka_data();
    void smazanaSlozka();
    void hranice_data();
    void hranice();
    void hraniceOkno();
    void oAplikaci_data();
    void oAplikaci();
    void nastrojNaCeste();
    void spusteniNastroje_data();
    void spusteniNastroje();
};
