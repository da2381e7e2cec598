#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kdb {
class Database;
}

// The register of legal regulations: reading the list and one record, the free id, and
// the save of the record window with its documents, as one transaction.
namespace predpisy {

// Ids of regulations and requirements are given out from 1 to this number.
inline constexpr qint64 NEJVYSSI_ID = 50000;

struct Predpis {
    qint64 id = 0;
    QString typ, cislo, nazev;
    QDate vydano; // invalid: no issue date
    QString poznamka;
};

// The texts of a grid row: the id, number, type, name, issue date ("" without one) and
// note, each without blanks at either end.
QStringList textyRadku(const Predpis& p);

// The message of a list that cannot be read.
inline QString textNezdaruCteni(int kod)
{
    return QStringLiteral("Předpisy nelze načíst z důvodu chyby: %1. Kontaktujte administrátora úlohy !").arg(kod);
}

// The fields the list may be ordered by: "cislo", "typ", "nazev", "vydano", "poznamka".
bool jePoleTrideni(const QString& pole);

// Every regulation ordered by the field (Czech order for texts; rows without an issue
// date first in ascending order), then by id. An unknown field orders by "cislo".
std::vector<Predpis> nactiSeznam(kdb::Database& db, const QString& trideniDle, bool vzestupne);

// The stored regulation; nullopt when there is none of that id.
std::optional<Predpis> nacti(kdb::Database& db, qint64 id);

// The regulations a requirement rests on, one entry per link in the order of the links'
// key (by regulation id); a link whose regulation no longer exists gives an empty entry.
// Texts as stored. Nothing for the id 0, which names no requirement. The risk window, the
// requirement picker, the requirements editor and both spreadsheet exports list them so.
// Throws kdb::DbError.
std::vector<std::optional<Predpis>> predpisyPozadavku(kdb::Database& db, qint64 pozadavekId);

// The names of the regulation types, in the order they were stored.
QStringList typy(kdb::Database& db);

// Which table a new id is looked for in.
enum class Ciselna { Predpisy, Pozadavky };

// The lowest whole number from 1 to NEJVYSSI_ID that no stored row uses; nullopt when
// every one is taken. A regulation id that a requirement still links to, and a
// requirement id that a risk still refers to, count as used. Documents and links left
// under a deleted id are nobody's: the save of the new record replaces them.
std::optional<qint64> najdiVolneId(kdb::Database& db, Ciselna tabulka);

} // namespace predpisy
