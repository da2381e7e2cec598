#pragma once

#include "export/exportformatovany.h"
#include "export/exportneformatovany.h"
#include "ui/detskeokno.h"

#include <array>

struct Relace;
namespace kdb {
class Database;
}

// The target of a workbook export: asks for a file in the user's last export folder
// (`slozka`, the home folder when empty), remembers its folder, confirms replacing an
// existing file and refuses one that another program holds. "" when the user cancelled
// or the file is refused (its message shown), or when the database file has been refused
// since it was opened (the session ends).
QString zvolCilSesitu(kdb::Database& db, const QString& uzivatel, QString slozka, const QString& nazev);

// Offers to open the finished workbook; false when the user wanted it and it could not be
// opened (the message shown).
bool nabidniProhlizeni(const QString& soubor, const QString& titulek);

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Export do MS Excel": the two-page wizard that exports the risks the register handed
// over (ExportId) to a new workbook, formatted or as plain tables. The page lives in the
// captions of the two buttons.
class frmExportXls : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmExportXls(Relace& relace, QWidget* parent = nullptr);

    QGroupBox* fraExport;
    QRadioButton* optFormatovany;
    QRadioButton* optNeformatovany;
    QGroupBox* fraFormatovana;
    QLabel* lblNadpis;
    QLineEdit* txtNadpis;
    QPushButton* cmdVse;
    // The field boxes in the order of the written rows, then "Předpisy", "OOPP" and "Dílčí úkoly".
    std::array<QCheckBox*, exportrizik::POCET_POLI + 3> polozky{};
    QGroupBox* fraNeformatovana;
    QCheckBox* chkKalvemN;
    QCheckBox* chkDilciN;
    QCheckBox* chkOOPPN;
    QCheckBox* chkPredpisyN;
    QPushButton* cmdStorno;
    QPushButton* cmdExport;

protected:
    void aktivovano() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void strana1(bool volbaZnovu);
    void strana2();
    void cmdStorno_Click();
    void cmdVse_Click();
    void cmdExport_Click();
    void exportuj();
    exportrizik::VolbyFormatovane volbyFormatovane() const;
    exportrizik::VolbyNeformatovane volbyNeformatovane() const;
    void velikost(int vyska, int sirka);

    bool m_exportuje = false; // its own export runs
    Relace& m_relace;
};
