#pragma once

#include "catalogues/ciselnik.h"
#include "ui/detskeokno.h"

#include <QStringList>

#include <vector>

class QTableView;
class ModelCiselniku;

// The list window of a catalogue: a grid over the catalogue's table (a hidden key column,
// then one or two data columns), refilled whenever the window becomes active, sorted by
// the chosen column, with the catalogue's popup menu on a right click. The selected
// entry's key lives in the module state (Aktivni<X>), so it outlives the window.
class SeznamCiselniku : public DetskeOkno {
    Q_OBJECT
public:
    struct Sloupec {
        const char* titulek;
        int sirka; // twips
    };
    struct Popis {
        ciselniky::Druh druh;
        const char* okno;
        const char* titulek;
        const char* mrizka;
        const char* menu;
        std::vector<Sloupec> sloupce;
        int sirka, vyska; // twips
    };

    explicit SeznamCiselniku(const Popis& popis, QWidget* parent = nullptr);
    ~SeznamCiselniku() override;

    // Public members of the list.
    QString Aktivni() const;
    void setAktivni(const QString& klic);
    QString TrideniDle;            // the field the list is ordered by
    bool Ascending = true;
    bool AktualizaceMrizky = true; // while false, the next selection change only sets it again
    QString SelFix;                // the sort word of the sorting column (two-column lists)

    // The fill: reads the table in the chosen order and selects the row of Aktivni<X>
    // (or the row above a deleted one). Runs at every activation.
    void NaplnMrizku();

    int pocetZaznamu() const { return m_pocet; }
    QTableView* mrizka() const { return m_mrizka; }
    // The data texts of the grid's current row, as the grid shows them; empty without one.
    QStringList aktualniRadek() const;
    const ciselniky::Ciselnik& ciselnik() const { return m_c; }

protected:
    void aktivovano() override { NaplnMrizku(); }
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void zvyrazniRadek();
    void ukazPopup(const QPoint& kde);
    void hlavickaStisknuta(int x);
    int sloupecTrideni() const;

    const ciselniky::Ciselnik& m_c;
    Popis m_p;
    QTableView* m_mrizka;
    ModelCiselniku* m_model;
    int m_pocet = 0;
    bool m_plneni = false;
};
