#pragma once

#include "register/filtr.h"

#include <QDialog>

#include <array>

struct Relace;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

// The register filter: five condition rows with brackets, a field, a comparison and a value,
// connectors between them, and the open/closed restriction.
class frmKalvemFiltr : public QDialog {
    Q_OBJECT
public:
    // The register's description box and its "Zrušit" button, which "Použít" updates.
    frmKalvemFiltr(Relace& relace, QPlainTextEdit* txtFiltr, QPushButton* cmdZrusit, QWidget* parent = nullptr);

    filtr::Tokeny tokeny() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void nastavTokeny(const filtr::Tokeny& t);
    void cmbPole_Click(int k);
    void cmbPole_Change(int k);
    void cmbHodnota_Change(int k);
    void cmdReset_Click();
    void cmdStorno_Click();
    void cmdUlozit_Click();

    QPlainTextEdit* m_txtFiltr;
    QPushButton* m_cmdZrusit;
    std::array<QPushButton*, 6> m_leva{}, m_porovnani{}, m_prava{}, m_operator{}; // index 1..5 (operator 1..4)
    std::array<QComboBox*, 6> m_pole{}, m_hodnota{};
    QCheckBox* m_chkNeuzavrena;
    QCheckBox* m_chkUzavrena;
    QString m_puvodniPolozky, m_puvodniSql;
    QVariantList m_puvodniHodnoty;
    bool m_aktivovano = false;
    Relace& m_relace;
};
