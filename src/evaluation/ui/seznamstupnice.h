#pragma once

#include "evaluation/stav.h"
#include "evaluation/stupnice.h"
#include "ui/detskeokno.h"

#include <vector>

class QTableView;
class ModelStupnice;

// The list window of a scale or of the risk levels: a grid of value and description (a
// hidden column 0 first), refilled whenever the window becomes active, ordered by the
// column whose header was pressed, with the family's popup menu on a right click. The key
// of the selected row lives in the module state (Aktivni<X>), so it outlives the window.
class SeznamStupnice : public DetskeOkno {
    Q_OBJECT
public:
    // Everything in which the four lists differ.
    struct Popis {
        hodnoceni::Druh druh;
        const char* okno;
        const char* titulek;
        const char* mrizka;
        const char* menu;
        const char* titulekHodnoty; // caption of column 1, and its sort word
        int sirkaHodnoty;           // twips
        const char* titulekPopisu;  // caption of column 2, and its sort word
        int sirka, vyska;           // the window, twips
        QString StavHodnoceni::*aktivni;
        int StavHodnoceni::*radek;
        bool StavHodnoceni::*klikNaHlavicku;
    };

    explicit SeznamStupnice(const Popis& popis, QWidget* parent = nullptr);
    ~SeznamStupnice() override;

    // Public members of the list.
    QString Aktivni() const;
    void setAktivni(const QString& klic);
    QString TrideniDle;            // the field the list is ordered by
    bool Ascending = true;
    bool AktualizaceMrizky = true; // while false, the next selection change only sets it again
    QString SelFix;                // caption of the sort column; empty: the value column

    // The fill: reads the table in the chosen order and selects the row of Aktivni<X>
    // (or the row above a deleted one). Runs at every activation.
    void NaplnMrizku();

    int pocetZaznamu() const { return int(m_radky.size()); }
    QTableView* mrizka() const { return m_mrizka; }
    // The grid's current row as the list shows it; nullopt without one.
    std::optional<hodnoceni::Radek> aktualniRadek() const;
    const Popis& popis() const { return m_p; }

protected:
    void aktivovano() override { NaplnMrizku(); }
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void zvyrazniRadek();
    void hlavickaStisknuta(int x);
    int sloupecTrideni() const;

    Popis m_p;
    QTableView* m_mrizka;
    ModelStupnice* m_model;
    std::vector<hodnoceni::Radek> m_radky;
    bool m_plneni = false;
};

class frmZavaznostGrd : public SeznamStupnice {
public:
    explicit frmZavaznostGrd(QWidget* parent = nullptr);
};

class frmPravdepodobnostGrd : public SeznamStupnice {
public:
    explicit frmPravdepodobnostGrd(QWidget* parent = nullptr);
};

class frmFrekvenceGrd : public SeznamStupnice {
public:
    explicit frmFrekvenceGrd(QWidget* parent = nullptr);
};

class frmUrovneGrd : public SeznamStupnice {
public:
    explicit frmUrovneGrd(QWidget* parent = nullptr);
};
