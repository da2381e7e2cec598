#pragma once

#include "core/komunikace.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace kdb {
class Database;
}

// The save of the workplace tree window: a new system, a changed one (name, parent,
// workers) or a deleted one, with every check and question, written in one transaction.
namespace pracoviste {

enum class Rezim { Novy, Upravit, Vymazat };
// "novy", "upravit", "vymazat"; nullopt for any other word (viewing).
std::optional<Rezim> rezimZeSlova(const QString& slovo);

struct Pozadavek {
    Rezim rezim = Rezim::Novy;
    QString puvodni;  // the stored name of the system being changed ("upravit")
    QString nazev;    // the name box; in "vymazat" the stored name of the system to delete
    // The parent box; nullopt keeps the parent the row has (a system filed under the
    // unattached node whose parent box still shows that node).
    std::optional<QString> nadrazeny;
    QStringList pracovnici; // the worker list, in list order
    QDate dnes;             // the completion date of risks closed by a deletion
};

struct Vysledek {
    enum Stav {
        Odmitnuto, // a check refused the name: nothing written, the focus goes to the name
        Zruseno,   // the user said No to a question: nothing written
        Nezdar,    // the write failed and was rolled back; the message has been shown
        Ulozeno,
    } stav = Odmitnuto;
    QString nazev; // the saved name (without outer blanks)
    // After a completed save: the first system whose path reaches the limit (it has
    // been reported).
    std::optional<QString> prilisDlouha;
};

Vysledek uloz(kdb::Database& db, const Pozadavek& p, Komunikace& k);

// Adds every worker of `system` to each of its ancestors that does not have it yet.
// Rows are only added, never removed.
void DoplnPracovnikyNadrazenym(kdb::Database& db, const QString& system);

// The exact texts of the save's messages.
QString zpravaDuplicity(const QString& nazev);
extern const char* const TITULEK_SYSTEM;           // "Systém"
extern const char* const ZPRAVA_NUMERICKY;         // name reads as a number
extern const char* const OTAZKA_OTEVRENA_RIZIKA;   // deleting a system with open risks
extern const char* const OTAZKA_PREJMENOVANI;      // renaming a system that risks use
extern const char* const ZRUSENI_SYSTEMU;          // corrective measure of risks closed by a deletion

} // namespace pracoviste
