#pragma once

#include <QObject>

// Reading a finished workbook file back: which files count as whole, and whether they hold
// what the export asked for.
class TestCelistvost : public QObject {
    Q_OBJECT
private slots:
    void soubory_data();
    void soubory();
    void zadani_data();
    void zadani();
    void struktura_data();
    void struktura();
    void zip64_data();
    void zip64();
    void sesitSeVsim_data();
    void sesitSeVsim();
    void ztraceneZapisy_data();
    void ztraceneZapisy();
};
