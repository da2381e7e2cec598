#pragma once

#include "risk/riziko.h"
#include "risk/ui/polerizika.h"
#include "risk/ui/strankyrizika.h"
#include "risk/ulozeni.h"
#include "ui/detskeokno.h"
#include "ui/viceradkovepole.h"
#include "ui/vyberovepole.h"

#include <functional>
#include <vector>

class DatovePole;
class MrizkaUkolu;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;

namespace kdb {
class Database;
}

// The risk window: one risk with its equipment, requirement, dates and sub-tasks on eight
// pages. Its mode word and the risk it shows are taken when it loads, so a later popup
// command cannot change what it saves; the save runs riziko::uloz.
struct Relace;

class frmRiziko : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmRiziko(Relace& relace, QWidget* parent = nullptr);

    // Where the window reads the id of the risk to open: the risk the register highlights.
    // Tests may install their own source.
    using ZdrojId = std::function<QString()>;
    static void nastavZdrojId(ZdrojId zdroj);
    // Where a newly saved risk is handed on: the register selects it at its next fill.
    static void nastavPoUlozeniNoveho(std::function<void(qint64)> poUlozeni);
    // Where the window reads the active computation formula it shows and saves with.
    static void nastavAlgoritmus(std::function<QString()> algoritmus);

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
    // The sub-task dialog added a row: the grid's header takes the dialog's captions.
    void ukolPridan();

    int radekMrizky(const QString& mrizka) const override;

protected:
    void aktivovano() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void postav();
    void propoj();
    void nacti();
    void zamkni();
    void NaplneniPracovniku();
    void NaplneniDruhu();
    void naplnOopp();
    void stranka(int i);
    // The tab whose page holds `w`.
    int strankaS(const QWidget* w) const;
    void ukazOpravu(const riziko::Vysledek& v);

    // What the window takes from outside the risk records, one place each.
    kdb::Database* db() const;
    QString aktivniAlgoritmus() const;
    bool smiUlozit() const;
    QMenu* nabidkaKalvem() const;
    void predejNove(qint64 id) const;

    riziko::Rezim m_rezim = riziko::Rezim::Novy;
    bool m_kopie = false;
    qint64 m_id = 0;
    Relace& m_relace;
    riziko::Riziko m_puvodni;
    std::vector<riziko::Oopp> m_oopp;
    std::vector<riziko::Ukol> m_ukoly;

    QTabWidget* tbsRiziko = nullptr;
    StrankaRiziko m_riziko;
    StrankaPrijata m_prijata;
    StrankaHodnoceni m_hodnoceni;
    StrankaNapravna m_napravna;
    StrankaPozadavky m_pozadavky;
    StrankaProgram m_program;
    MrizkaUkolu* grdUkoly = nullptr;
    StrankaPoznamky m_poznamky;
    QPushButton* cmdUlozit = nullptr;
    QPushButton* cmdStorno = nullptr;

    // Each field of the risk with the control that shows it (all but the requirement id,
    // which the window keeps beside the requirement's text): what fills, reads, limits and
    // locks the controls and finds the control of a field the save refuses. Then the other
    // controls that change the risk.
    std::vector<riziko::VazbaPole> m_pole;
    std::vector<QWidget*> m_upravy;
};
