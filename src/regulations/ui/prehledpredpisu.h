#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class Mrizka;
class ModelMrizky;
class QWidget;

// The grid of regulations that the list window and the regulation picker share: every
// regulation, ordered by the column whose header was clicked (each header click flips the
// direction), refilled at every activation, with one row highlighted; its key is kept
// so that the next fill selects the same regulation again.
class PrehledPredpisu : public QObject {
    Q_OBJECT
public:
    struct Nastaveni {
        // The key of the row to select at the next fill: the list keeps it in the module
        // state, the picker its own.
        std::function<QString&()> aktivni;
        // The row "&Vymazat" was chosen at (the list); nullptr for the picker.
        int* radekPoVymazani = nullptr;
        // Shows the popup menu at a screen position; `bezDat` while the list is empty.
        std::function<void(const QPoint& kde, bool bezDat)> popup;
    };

    PrehledPredpisu(QWidget* okno, Nastaveni nastaveni);

    // Public members of the list.
    QString TrideniDle;            // the field the query is ordered by
    bool Ascending = true;
    bool AktualizaceMrizky = true; // while false, the next selection change only sets it again
    QString SelFixPredpis;         // the field of the column that shows the sort arrow

    // The fill: reads the regulations in the chosen order and selects the row of the kept
    // key (or the row above a deleted one).
    void NaplnMrizku();

    Mrizka* grdPredpis() const { return m_grd; }
    int pocetZaznamu() const { return m_pocet; }
    // The key and texts of the grid's current row; empty without one.
    QString klicAktualnihoRadku() const;
    QStringList aktualniRadek() const;

private:
    void mouseDown(Qt::MouseButton tlacitko, const QPoint& kde, bool hlavicka);
    void mouseUp(Qt::MouseButton tlacitko, const QPoint& kde, bool hlavicka);
    void selChange();
    void ZvyrazniRadek();

    Nastaveni m_n;
    Mrizka* m_grd;
    ModelMrizky* m_model;
    int m_pocet = 0;
};
