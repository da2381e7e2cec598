#pragma once

#include "core/komunikace.h"
#include "core/rezim.h"

#include "risk/riziko.h"

#include <QString>

#include <optional>

namespace kdb {
class Database;
}

// The save of the risk window: checks, questions, then one transaction that writes the
// risk row, its equipment and sub-task rows, the workplace path, the derived columns and
// a closing. Messages and questions go out through Komunikace, so the rules run the same
// with the window's message boxes and with a test's script.
namespace riziko {

// The mode of a mode word (rezimZeSlova); "kopie" is loaded as "upravit" with the copy mark.
using Rezim = RezimOkna;

// The message of a date box whose text is no date.
inline const QString ZPRAVA_DATA = QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !");
inline const QString TITULEK_DATA = QStringLiteral("Datum");

// What a refused save sends the user to correct. The save names the field; the window
// knows the control that shows it and the page it is on.
enum class Oprava {
    Zadna,   // nothing: a question was answered No, or the write failed
    Vyplnit, // the field is empty: the control where the user enters it takes the focus
    Opravit, // the field holds a text the save refuses: its control takes the focus
    Zmenit,  // the field makes the risk a duplicate: its control takes the focus, its text selected
    Ukoly,   // a sub-task's deadline is refused: the sub-task list takes the focus
};

struct Ulozeni {
    Rezim rezim = Rezim::Novy; // the mode the window was loaded in (or turned to by a save)
    bool kopie = false;        // opened as a copy: saved as a new risk
    qint64 id = 0;             // the loaded risk
    Riziko puvodni;            // as loaded (a new risk: riziko::novy())
    Riziko aktualni;           // as the controls and lists hold it now
    QString aktivniAlgoritmus; // stored with a closing
};

struct Vysledek {
    enum Konec {
        Odmitnuto,     // a check or a question stopped it; nothing written, the window stays
        Nezmeneno,     // an edit without changes: nothing written, the window closes
        Ulozeno,       // written; the window closes
        OtevrenaKopie, // written and closed; the window stays as a new open copy
        Nezdar         // the write failed and was rolled back; the window stays as it is
    };
    Konec konec = Odmitnuto;
    Rezim rezim = Rezim::Novy;    // the window's mode after the pass
    std::optional<QString> hodnota; // the risk value the computation gave, for txtRiziko
    Oprava oprava = Oprava::Zadna; // on a refusal: what the user corrects
    Pole pole = System;            // the field of Vyplnit, Opravit and Zmenit
    std::optional<qint64> noveId; // the id of an inserted risk
};

Vysledek uloz(kdb::Database& db, const Ulozeni& u, Komunikace& k);

// The largest id a new risk may take: the id columns hold doubles, exact for every whole
// number up to 2^53 and not for the next one.
inline constexpr qint64 NEJVYSSI_ID = qint64(1) << 53;

// The refusal of a new risk once the id above the largest stored one is beyond NEJVYSSI_ID.
inline const QString ZPRAVA_VYCERPANA_ID =
    QStringLiteral("Nové riziko nelze uložit, čísla rizik jsou vyčerpána. Kontaktujte administrátora úlohy !");

// The id a new risk gets: one above the largest stored id, 1 when no stored id reaches 1,
// and NEJVYSSI_ID + 1 (exhausted) for every largest id from NEJVYSSI_ID on, however large.
// Only numbers count: an id that another program stored as a text or a blob is passed over.
// Read inside the save's transaction, which holds the write lock, so two savers never get
// the same id.
qint64 dalsiId(kdb::Database& db);

} // namespace riziko
