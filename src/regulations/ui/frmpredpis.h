#pragma once

#include "catalogues/ciselnik.h"
#include "db/database.h"
#include "regulations/zaznam.h"
#include "ui/detskeokno.h"

#include <QDialog>

#include <functional>
#include <optional>

struct Relace;
class DatovePole;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "Předpisy (… záznam)": the record of one regulation in the mode the list's popup command
// chose, with its documents.
class frmPredpis : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmPredpis(Relace& relace, QWidget* parent = nullptr);

    // Where the documents folder is read from, set by the settings of the administration.
    using SlozkaDokumentu = std::function<QString()>;
    static void nastavSlozkuDokumentu(SlozkaDokumentu zdroj);

    QComboBox* cmbTyp;
    QLineEdit* txtCislo;
    QPlainTextEdit* txtNazev;
    DatovePole* medVydano;
    QPushButton* cdmKalendar;
    QPlainTextEdit* txtPoznamka;
    QListWidget* lstDokumenty;
    QPushButton* cmdPridat;
    QPushButton* cmdOdebrat;
    QPushButton* cmdZobrazit;
    QPushButton* cmdUlozit;
    QPushButton* cmdStorno;

protected:
    void aktivovano() override;

private:
    void nactiDokumenty();
    predpisy::Hodnoty zadano() const;
    bool slozkaNastavena();
    void cdmKalendar_Click();
    void cmdPridat_Click();
    void cmdOdebrat_Click();
    void cmdZobrazit_Click();
    void cmdUlozit_Click();

    ciselniky::Rezim m_rezim;
    qint64 m_id = 0;
    bool m_chybi = false;                      // the regulation is no longer in the table
    std::optional<kdb::DbError> m_chybaCteni; // it could not be read
    predpisy::Hodnoty m_nacteno;
    bool m_plneni = false;
    Relace& m_relace;
};

// "Přidání ": picks one file of the documents folder.
class frmDokumentyAdd : public QDialog {
    Q_OBJECT
public:
    explicit frmDokumentyAdd(const QString& slozka, QWidget* parent = nullptr);

    QString VybranySoubor; // the file picked by "Přidat"; "" after Storno or the close box

    QListWidget* fltPridat;
    QPushButton* cmdPridat;
    QPushButton* cmdStorno;
};
