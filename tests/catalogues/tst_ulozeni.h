/*
 * Declares the QTest slots for the catalogue save-rule tests. Each slot ending in _data fills the
 * rows for the slot with the same stem, which QTest runs once per row.
 */
#pragma once

#include <QObject>

// The save rules of the six catalogues, without windows.
class TestUlozeni : public QObject {
    Q_OBJECT
private slots:
    void duplicita_data();
    void duplicita();
    void kontroly_data();
    void kontroly();
    void smazani_data();
    void smazani();
    void smazaniSeZavislymi_data();
    void smazaniSeZavislymi();
    void prejmenovani_data();
    void prejmenovani();
    void prejmenovaniDruhuJenVeSveKategorii();
    void odmitnutyHlavniPrikazNicNemeni_data();
    void odmitnutyHlavniPrikazNicNemeni();
    void textyJakZadane_data();
    void textyJakZadane();
};
