#pragma once

#include "core/rezim.h"
#include "risk/riziko.h"
#include "risk/ulozeni.h"

#include <QString>

#include <optional>
#include <vector>

// The save of the sub-task dialog: it edits the risk window's sub-task rows only; the
// risk save writes them.
namespace riziko {

using RezimUkolu = RezimOkna;

// The texts of a sub-task, as a refusal names the one the user must fill.
enum class PoleUkolu { Ukol, Termin, Zodpovida };
// The characters the column of a text takes; 0 for the deadline, which is a date.
int delka(PoleUkolu p);

struct ZmenaUkolu {
    enum Konec {
        Odmitnuto, // a check refused it: the message is set, the dialog stays open
        Nezmeneno, // nothing to change (an edit that changed nothing): the rows stay
        Zmeneno    // the rows were changed: the dialog closes
    };
    Konec konec = Odmitnuto;
    QString text, titulek;
    Ikona ikona = Ikona::Vykricnik;
    std::optional<PoleUkolu> pole; // on a refusal of a missing text: that text
};

// Carries out the dialog's "Uložit" on `radky`. `radek` is the index of the row the
// dialog was opened for (ignored for a new sub-task); `zadani` holds the texts as typed,
// the deadline as the date box shows it ("__.__.____" when empty). A new sub-task is
// appended; an edited one rewrites its row; a deleted one is emptied and then dropped
// with the other emptied rows. A row equal to the entry after trimming is a duplicate.
ZmenaUkolu ulozUkol(std::vector<Ukol>& radky, RezimUkolu rezim, int radek, const Ukol& zadani);

} // namespace riziko
