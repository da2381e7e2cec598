#pragma once

#include <QObject>

// What an export does beside its target and to the database while it runs: its
// temporary folder, the temporaries of a killed export, another program writing the
// database meanwhile, a workbook too long for its sheet.
class TestSouboryExportu : public QObject {
    Q_OBJECT
private slots:
    void jinyProgramZapisuje_data();
    void jinyProgramZapisuje();
    void docasnaSlozkaJeSoukroma();
    void pozustatkyZabitehoExportu();
};
