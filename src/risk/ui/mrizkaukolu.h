#pragma once

#include "risk/riziko.h"
#include "ui/mrizka.h"
#include "ui/popupy.h"

#include <vector>

// The sub-task grid of the risk window (`grdUkoly`): a hidden key column, then task,
// deadline and who is responsible. It is rebuilt from the risk's list, keeps the row the
// user highlighted (its key outlives the window, so a risk opened again highlights the
// same row) and offers the sub-task popup `mnuUkolyGrd` on a right click.
class MrizkaUkolu : public Mrizka {
    Q_OBJECT
public:
    explicit MrizkaUkolu(QWidget* parent = nullptr);
    // The sub-task popup family: from the risk window's grid to the sub-task dialog.
    static popupy::Rodina rodina();

    // Shows every row of `ukoly`, also one that lacks its task, deadline or responsible
    // person (an empty cell, a deadline as the empty mask), and highlights the row chosen
    // again: the one with the key last highlighted, or the one above a row just deleted.
    void naplni(const std::vector<riziko::Ukol>& ukoly);
    // The rows as the grid shows them, in its order.
    std::vector<riziko::Ukol> radky() const;
    // A sub-task was added: the header reads "Úkol", "Termín", "Zodpovídá" from now on, as
    // the dialog that adds names the texts, until the window is opened again.
    void poPridani();
    // The highlighted data row (1..), 0 for none: the row the sub-task commands act on. It
    // is the grid's current row: a press highlights the row it makes current, and a key
    // that moves the current row takes the highlight along.
    int zvyraznenyRadek() const;

private:
    void ZvyrazniRadek();
    void zmenaVyberu();
    void stisk(Qt::MouseButton tlacitko, const QPoint& kde, bool hlavicka);
    void uvolneni(Qt::MouseButton tlacitko, const QPoint& kde, bool hlavicka);

    ModelMrizky* m_model;
};
