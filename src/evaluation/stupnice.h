#pragma once

#include "core/komunikace.h"

#include "core/rezim.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kdb {
class Database;
}

// The three evaluation scales (severity, probability, frequency) and the risk levels.
// A scale entry is a description (its key, by which risks name it) and a value stored as
// ten times the entered number; a risk level is a name and a lower bound of the risk
// value (its key), stored as entered. One description per scale drives the list, the
// dialog and the save.
namespace hodnoceni {

enum class Druh { Zavaznost, Pravdepodobnost, Frekvence, Uroven };

using Rezim = RezimOkna;
using ::rezimZeSlova;

struct PopisStupnice {
    Druh druh;
    const char* tabulka;
    const char* sloupecHodnoty; // column 1 of the list
    const char* sloupecPopisu;  // column 2 of the list: the description (the level's name)
    const char* titulek;        // caption stem and title of the messages: "Závažnost"
    const char* neniCislo;      // the value is no number
    const char* prilisVelka;    // scales: the value is 1000 or more
    const char* existuje;       // the key exists already
    const char* titulekExistuje;
    const char* nelzeSmazat;    // scales: open risks use the entry
    const char* pozor;          // scales: the question before a rename carried into risks
    bool oznacitPrilisVelkou;   // the value's text is selected after prilisVelka
};

const PopisStupnice& popis(Druh druh);

// Shown form of a stored scale value: a tenth of it with the decimal comma
// (125 gives "12,5", 30 gives "3", 5 gives "0,5").
QString zobrazenaHodnota(double ulozeno);

// Stored form of an entered scale value: ten times the number, rounded down. The text is
// read as the lists show numbers (prevody::cisloZObrazovky: a decimal comma or point, the
// exponent form "5E-05"); nullopt when it is no number or negative.
std::optional<qint64> ulozenaHodnota(const QString& zadano);

// The text of a risk level's lower bound as the list shows it.
QString textUrovne(double riziko_od);

// A row of a list: the value (lower bound) as shown, and the description (name) trimmed.
struct Radek {
    QString hodnota;
    QString popis;
};

// The rows of a scale or of the risk levels ordered by the value (sloupec 0) or by the
// description (sloupec 1), then by the other column.
std::vector<Radek> nactiSeznam(kdb::Database& db, Druh druh, int sloupec, bool vzestupne);

// The list key of a row: the description of a scale entry, the lower bound of a level.
QString klic(Druh druh, const Radek& r);

// An entry as the dialog shows it, and its key as the list shows it.
struct Zaznam {
    Radek radek; // a level's bound in the dialog's form (".5"), not the list's ("0,5")
    QString klic;
};

// The entry of a list row (a level: the one whose bound the list shows as the row's text);
// nullopt when the entry is gone.
std::optional<Zaznam> nactiZaznam(kdb::Database& db, Druh druh, const Radek& radekSeznamu);

struct Ulozeni {
    Rezim rezim;       // the mode the dialog was loaded in
    Radek otevreno;    // the list row as it was at load; empty in mode "novy"
    QString popis;     // the boxes as they stand, untrimmed
    QString hodnota;
};

struct Vysledek {
    enum Pole { Zadne, Popis, Hodnota };
    bool zavrit = false;
    Pole fokus = Zadne;             // the box that takes the focus when the dialog stays open
    bool oznacit = false;           // with its whole text selected
    std::optional<QString> hodnota; // the value box's new text (a point made a comma)
    std::optional<QString> aktivni; // the list's new key
    bool zapsano = false;
};

// The save of a scale entry or a risk level, in one transaction: a rename carried into the
// open risks is written only with the entry itself.
Vysledek uloz(kdb::Database& db, Druh druh, const Ulozeni& u, Komunikace& k);

} // namespace hodnoceni
