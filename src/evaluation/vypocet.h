#pragma once

#include "core/komunikace.h"

#include <QString>

#include <vector>

namespace kdb {
class Database;
}

// The risk value: the active formula with the values of a risk's three scale entries put
// in, for one risk (the risk window's "Vypočítat") and for every open risk at once.
namespace hodnoceni {

// A message for the user, in the order the computation meets it.
struct Zprava {
    QString text;
    QString titulek; // empty: the application's title
    Ikona ikona;

    bool operator==(const Zprava&) const = default;
};

// The text of the one formula marked active; empty when none or more than one is marked.
QString aktivniAlgoritmus(kdb::Database& db);

// Loads the active formula of `db` into `algoritmus` (the evaluation's AktivniAlgoritmus);
// without a database (nullptr), or when it cannot be read, there is none ("").
void NactiAlgoritmus(kdb::Database* db, QString& algoritmus);

// The computation of one risk from the three descriptions as the risk window holds them.
struct VypocetRizika {
    enum Stav {
        Spocteno,             // hodnota holds the value ("0" when the formula has no value)
        ChybiZavaznost,       // nothing computed; the focus goes to the severity
        ChybiPravdepodobnost, // the same for the probability
        BezAlgoritmu          // no active formula: the value box keeps its text
    };
    Stav stav = Spocteno;
    QString hodnota;
    std::vector<Zprava> zpravy;
};
VypocetRizika vypocitejRiziko(kdb::Database& db, const QString& zavaznost, const QString& pravdepodobnost,
                              const QString& frekvence);

struct Prepocet {
    std::vector<Zprava> zpravy;
    qint64 zapsano = 0;        // open risks whose value was written
    bool bezAlgoritmu = false; // stopped without writing: no active formula
};

// Recomputes and stores the value of every open risk, inside the caller's transaction.
Prepocet prepocitej(kdb::Database& db);

// The same as one command: one transaction of its own, all risks or none.
Prepocet PrepocetRizik(kdb::Database& db);

} // namespace hodnoceni
