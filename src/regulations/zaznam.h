#pragma once

#include "catalogues/ciselnik.h"
#include "catalogues/ulozeni.h"
#include "regulations/predpisy.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kdb {
class Database;
}

// The save of the regulation record window: its checks and messages, then one
// transaction that writes the regulation with its documents, or deletes it with its
// documents and requirement links.
namespace predpisy {

using ciselniky::Rezim;

// The texts of the record window's inputs. The date is the date box's text
// ("dd.mm.yyyy" or the empty mask "__.__.____").
struct Hodnoty {
    QString typ, cislo, nazev, datum, poznamka;
    QStringList dokumenty;
};

// The texts the window shows for a stored regulation, documents included.
Hodnoty hodnotyZaznamu(const Predpis& p, const QStringList& dokumenty);

// The inputs a refused save puts the focus in.
enum class Pole { Zadne, Typ, Cislo, Nazev, Vydano };

struct Vysledek {
    bool zavrit = false;            // the window closes
    Pole fokus = Pole::Zadne;
    bool oznacit = false;           // the focused input's text is selected
    std::optional<QString> aktivni; // the key the list selects at its next fill
    bool zapsano = false;           // the command was written
};

// The message of a name left empty.
inline const QString NAZEV_PRAZDNY = QStringLiteral("Název musí být vyplněn !!!");
// The message when every id is taken.
inline const QString ZADNE_VOLNE_ID =
    QStringLiteral("Nový předpis nelze uložit: všechna čísla záznamů od 1 do 50000 jsou obsazena.");

// The save ("Uložit" or "Vymazat") of a record window opened in `rezim` on the
// regulation `id` (0 for a new one), whose inputs held `nacteno` when it loaded
// (all empty for a new one) and hold `zadano` now.
Vysledek uloz(kdb::Database& db, Rezim rezim, qint64 id, const Hodnoty& nacteno, const Hodnoty& zadano,
              Komunikace& k);

} // namespace predpisy
