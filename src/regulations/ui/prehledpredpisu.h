#pragma once

#include "ui/seznam.h"

#include <QPoint>
#include <QString>

#include <functional>

struct Relace;
class QWidget;

// The grid of regulations that the list window and the regulation picker share: every
// regulation, ordered by the column whose header was clicked (each header click flips the
// direction), refilled at every activation, with one row highlighted; its key is kept
// so that the next fill selects the same regulation again.
class PrehledPredpisu : public SeznamMrizka {
    Q_OBJECT
public:
    struct Nastaveni {
        // The key of the row to select at the next fill and how a new one is kept: the list
        // keeps it in its area's state, the picker its own.
        std::function<QString()> aktivni;
        std::function<void(const QString&)> nastavAktivni;
        // The row "&Vymazat" was chosen at and how the fill sets it back (the list); both
        // empty for the picker.
        std::function<int()> radekPoVymazani;
        std::function<void(int)> nastavRadekPoVymazani;
        // Shows the popup menu at a screen position; `bezDat` while the list is empty.
        std::function<void(const QPoint& kde, bool bezDat)> popup;
    };

    // The rows come from the session's database.
    PrehledPredpisu(QWidget* okno, Relace& relace, Nastaveni nastaveni);

    QString& SelFixPredpis = SelFix; // the field of the column that shows the sort arrow

    Mrizka* grdPredpis() const { return mrizka(); }
};
