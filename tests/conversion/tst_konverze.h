/*
 * Declares the Qt Test slots for conversion checks on the store side. Each slot ending in _data
 * fills the rows for the slot of the same name that follows it, and QTest runs that slot once per
 * row.
 */
#pragma once

#include <QObject>

// The conversions on the store side: values, derived columns, paths, layouts, version row,
// refusals and rollback.
class TestKonverze : public QObject {
    Q_OBJECT
private slots:
    void hodnoty_data();
    void hodnoty();
    void odvozeneACesta_data();
    void odvozeneACesta();
    void cestaPosledniho_data();
    void cestaPosledniho();
    void rozlozeni_data();
    void rozlozeni();
    void prazdnaTabulka_data();
    void prazdnaTabulka();
    // celaRada, poskozeni and plnyDisk have no _data partner, so each runs once.
    void celaRada();
    void poskozeni();
    void poskozeniOdmitnuti_data();
    void poskozeniOdmitnuti();
    void odmitnuti_data();
    void odmitnuti();
    void pouzivana_data();
    void pouzivana();
    void navrat_data();
    void navrat();
    void plnyDisk();
    void odmitnutySoubor_data();
    void odmitnutySoubor();
    void ciziHodnoty_data();
    void ciziHodnoty();
    void zaokrouhleni_data();
    void zaokrouhleni();
    void cacheVracena_data();
    void cacheVracena();
    void nedostatekPameti_data();
    void nedostatekPameti();
    void zbylaDocasna_data();
    void zbylaDocasna();
};
