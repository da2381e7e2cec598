#pragma once

#include <QObject>

// The register and the risk window together: a popup command of the register opens the
// risk window on the risk the register highlights; its export button hands the risks, in
// the register's order, to the export wizard.
class TestRegistrARiziko : public QObject {
    Q_OBJECT
private slots:
    void popupOtevreRiziko_data();
    void popupOtevreRiziko();
    void exportDostaneRizikaVPoradi();
};
