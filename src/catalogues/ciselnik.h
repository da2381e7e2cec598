#pragma once

#include "core/komunikace.h"
#include "core/rezim.h"


#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The six catalogues (workers and activities, hazard categories and kinds, objects of
// damage, protective equipment, regulation types) share one design: a table keyed by its
// own text (or a pair of texts), entries that other tables refer to by that text, and
// one save procedure whose checks, questions and carried-over renames each catalogue
// configures. This file holds the description; ulozeni.h and seznam.h the rules.
namespace ciselniky {

enum class Druh { Pracovnici, Kategorie, DruhNebezpeci, Poskozeni, Oop, TypPredpisu };

using Rezim = RezimOkna;
using ::rezimZeSlova;

// How a row is found again in its list: by its first text, by both texts joined without
// a separator (hazard kinds) or by the second text alone (regulation types).
enum class Klic { Prvni, Obe, Druhy };

// A message or question with its exact text (trailing blanks belong to the text).
struct Text {
    const char* text;
    const char* titulek;
    Ikona ikona;
};

// When a check runs: in mode "novy" always; in mode "upravit" only when the named
// part(s) of the entry changed; Vzdy also in mode "vymazat".
enum class Kdy { Vzdy, ZmenaPrvniho, ZmenaDruheho, ZmenaObou };

struct Kontrola {
    enum Typ { Prazdne, Duplicita } typ;
    std::vector<int> pole; // Prazdne: the field; Duplicita: the columns looked up together
    bool presne;           // Duplicita: refused only when the stored text equals T exactly
    Kdy kdy;
    Text zprava;
    bool oznacit;          // select the field's whole text after the message
};

// Rows of another table that hold an entry's text.
struct Pouziti {
    const char* tabulka;
    const char* sloupec;
    bool jenOtevrena; // only open risks
};

// A rename carried into another table.
struct Prenos {
    const char* tabulka;
    const char* sloupec;
    bool jenOtevrena;
    const char* omezeni; // also where this column equals the opened second text; nullptr: none
};

// Rows that depend on an entry and go with it after a question.
struct Zavisle {
    const char* tabulka;
    const char* sloupec;
    Text otazka;
};

// Save step "nothing changed": in every mode but "vymazat", or in mode "upravit" only.
enum class Nezmeneno { KromeMazani, JenUprava };

struct ListSloupec {
    const char* pole;
    const char* slovo; // the sort word (SelFix) of a two-column list
};

struct Ciselnik {
    Druh druh;
    const char* tabulka;
    std::vector<const char*> sloupce; // the key column(s); the dialog's fields in the same order
    std::vector<int> delky;           // their Text(n) sizes

    int pravo; // the menu right whose item opens the list

    // The list.
    Klic klic;
    const char* vynechano;             // a first-column text the list never shows; nullptr: none
    std::vector<ListSloupec> seznam;   // the list's data columns, in order
    bool hranaPatriDruhemu;            // a header click exactly on column 1's right edge picks column 2

    // The save.
    bool prazdneNejdrive;              // the empty checks run before "nothing changed"
    Nezmeneno nezmeneno;
    std::vector<Kontrola> kontroly;    // in order
    std::vector<Pouziti> blokujiSmazani;
    Text nelzeSmazat;
    std::optional<Zavisle> zavisle;
    std::vector<Pouziti> pouzitiPriPrejmenovani;
    Text pozorPrejmenovani;
    std::vector<Prenos> prenosy;       // in order
    bool aktivniPredUpravou;           // "upravit" sets the list's key before the main statement
};

const Ciselnik& popis(Druh druh);
const std::vector<Druh>& vsechny();

// The key of a row in the list from its texts (already trimmed or not, as given).
QString klicRadku(Klic klic, const QStringList& texty);

} // namespace ciselniky
