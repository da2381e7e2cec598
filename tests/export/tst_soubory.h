#pragma once

#include <QObject>

// What an export does beside its target and to the database while it runs: its
// temporary folder and the library's temporaries in it, the temporaries of a killed export,
// another program writing the database meanwhile, the database pages it keeps in memory, a
// file size limit of the process.
class TestSouboryExportu : public QObject {
    Q_OBJECT
private slots:
    void jinyProgramZapisuje_data();
    void jinyProgramZapisuje();
    void pametCteni_data();
    void pametCteni();
    void docasnaSlozkaJeSoukroma();
    void pomocneSouboryJenVeSlozce_data();
    void pomocneSouboryJenVeSlozce();
    void pozustatkyZabitehoExportu();
    void dlouhyNazev_data();
    void dlouhyNazev();
    void mezVelikostiSouboru_data();
    void mezVelikostiSouboru();
};
