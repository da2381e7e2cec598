#pragma once

#include "risk/riziko.h"
#include "risk/ulozeni.h"
#include "ui/detskeokno.h"
#include "ui/viceradkovepole.h"
#include "ui/vyberovepole.h"

#include <functional>

class DatovePole;
class Mrizka;
class ModelMrizky;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

// The risk window: one risk with its equipment, requirement, dates and sub-tasks on eight
// pages. Its mode word and the risk it shows are taken when it loads, so a later popup
// command cannot change what it saves; the save runs riziko::uloz.
class frmRiziko : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmRiziko(QWidget* parent = nullptr);

    // Where the window reads the id of the risk to open: the risk the register highlights
    // (VybraneId). Tests may install their own source.
    using ZdrojId = std::function<QString()>;
    static void nastavZdrojId(ZdrojId zdroj);

    riziko::Rezim rezim() const { return m_rezim; }
    bool kopie() const { return m_kopie; }
    qint64 idZaznamu() const { return m_id; }

    // The risk as the controls hold it now.
    riziko::Riziko aktualni() const;

    // The button handlers.
    void uloz();
    void vypocitej();
    void otevriKalendar(DatovePole* box, const QString& klic);
    void pridejOopp(const QString& cil);
    void odeberOopp(QListWidget* seznam);
    void vymazPozadavek();
    void vyberPracoviste();
    void vyberPozadavek();

    // Fills grdPredpis with the regulations of a requirement (the header row alone for 0).
    void NaplneniPredpisu(qint64 pozadavekId);

    // The sub-tasks: the list the save writes (UpraveneUkoly) and the grid that shows it.
    // The sub-task dialog works on a copy of the grid's rows and hands them back through
    // ManageUkoly; the grid is rebuilt from the list when the window is activated again.
    const std::vector<riziko::Ukol>& UpraveneUkoly() const { return m_ukoly; }
    std::vector<riziko::Ukol> radkyUkolu() const;
    void ManageUkoly(const std::vector<riziko::Ukol>& radky);
    bool ukolyZamceny() const;

    int radekMrizky(const QString& mrizka) const override;

protected:
    void aktivovano() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void postav();
    void nacti();
    void zobrazRiziko(const riziko::Riziko& r);
    void zamkni();
    void naplnSeznam(VyberovePole* cmb, bool& plneni, const QStringList& polozky);
    void NaplneniPracovniku();
    void NaplneniDruhu();
    void naplnOopp();
    void naplnUkoly();
    void ZvyrazniRadek();
    void ukolyMouseDown(Qt::MouseButton tlacitko, const QPoint& kde, bool hlavicka);
    void ukolyMouseUp(Qt::MouseButton tlacitko, const QPoint& kde, bool hlavicka);
    void nastavText(VyberovePole* cmb, bool& plneni, const QString& text);
    void stranka(int i);

    riziko::Rezim m_rezim = riziko::Rezim::Novy;
    bool m_kopie = false;
    qint64 m_id = 0;
    riziko::Riziko m_puvodni;
    std::vector<riziko::Oopp> m_oopp;
    std::vector<riziko::Ukol> m_ukoly;

    QTabWidget* tbsRiziko;
    QLineEdit* txtSystem;
    QPushButton* cmdPracovnici;
    VyberovePole *cmbPracovnik, *cmbNebezpeciKategorie, *cmbNebezpeciDruh, *cmbPoskozeniCastTela;
    VyberovePole *cmbZavaznost, *cmbPravdepodobnost, *cmbFrekvence;
    ViceradkovePole *txtZdroj, *txtPoskozeniCharakter, *txtBezpecnostniOpatreni, *txtNapravnaOpatreni;
    ViceradkovePole *txtPozadavek, *txtCil, *txtCilovaHodnota, *txtPoznamky;
    QListWidget *lstPoskytnuteOOPP, *lstChybejiciOOPP;
    QPushButton *cmdPridat, *cmdOdebrat, *cmdPridatChybejici, *cmdOdebratChybejici;
    QLineEdit *txtAlgoritmus, *txtRiziko, *txtNapravnaOpatreniZodpovida, *txtZdroje, *txtZodpovida;
    QPushButton* cmdVypocitat;
    QCheckBox* chkLegislativa;
    QTableWidget *grdUrov, *grdPredpis;
    Mrizka* grdUkoly;
    ModelMrizky* m_modelUkolu;
    DatovePole *medNapravnaOpatreniTermin, *medNapravnaOpatreniSplneno, *medProgramTermin, *medProgramSplneno;
    QPushButton *cmdKalendarNapravnaOpatreniTermin, *cmdKalendarNapravnaOpatreniSplneno, *cmdProgramTermin,
        *cmdProgramSplneno;
    QPushButton *cmdvybratPozadavek, *cmdVymazatPozadavek;
    QPushButton *cmdUlozit, *cmdStorno;
};
