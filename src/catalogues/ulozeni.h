#pragma once

#include "catalogues/ciselnik.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kdb {
class Database;
}

// Loading and saving one catalogue entry, with every check, question and carried-over
// rename of its catalogue. The messages go out through Komunikace, so the rules run the
// same with the dialog's message boxes and with a test's script.
namespace ciselniky {

// The stored texts of the entry with the opened key; nullopt when there is no such row
// (another copy of the program deleted it). `otevreno` are the texts of the list row,
// as the list shows them.
std::optional<QStringList> nactiZaznam(kdb::Database& db, const Ciselnik& c, const QStringList& otevreno);

struct Ulozeni {
    Rezim rezim;
    QStringList otevreno; // K (and L): the list row's texts at load; empty in mode "novy"
    QStringList pole;     // the texts of the dialog's fields as they stand, untrimmed
};

struct Vysledek {
    bool zavrit = false;                 // the dialog unloads
    int fokus = -1;                      // the field that takes the focus when it stays open
    bool oznacit = false;                // with its whole text selected
    std::optional<QString> aktivni;      // the list's new key, when the save sets it
    bool zapsano = false;                // the main statement changed exactly one row
};

// The save of the dialog. One transaction: the rows a save deletes or renames along
// with the entry are written only when the main statement changes exactly one row.
Vysledek uloz(kdb::Database& db, const Ciselnik& c, const Ulozeni& u, Komunikace& k);

} // namespace ciselniky
