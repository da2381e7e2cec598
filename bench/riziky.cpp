/*
 * Makes a benchmark file in a temporary folder and fills its risk table with generated rows. Each
 * column of the schema's kalvem table gets a value chosen by its type, drawn from a generator with
 * a fixed seed, so every run inserts the same rows. ted gives a monotonic clock in seconds; only
 * differences between two readings mean anything.
 */
#include "riziky.h"

#include "db/database.h"
#include "db/schema.h"
#include "db/ochrana/vytvoreni.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace benchdata {

namespace {

const char* const SLOVA[] = {"pád",     "z výšky", "řezné",  "poranění", "ruky",   "žhavé", "části",
                             "hluk",    "nad",     "limit",  "chemické", "látky",  "oči",   "prach",
                             "elektřina", "ve",    "skladu", "údržba",   "stroje", "ochranné"};

// Most entries of a register are short phrases; a few fill their column.
QString text(std::mt19937& nahoda, int nejvys)
{
    // About one call in twenty takes the column's full width; otherwise the length is 0 to
    // min(nejvys, 40), e.g. 0 to 40 for a width of 150, 0 to 10 for a width of 10.
    const int delka = nahoda() % 20 == 0 ? nejvys : int(nahoda() % unsigned(std::min(nejvys, 40) + 1));
    QString t;
    while (t.size() < delka) {
        if (!t.isEmpty())
            t += QLatin1Char(' ');
        t += QString::fromUtf8(SLOVA[nahoda() % std::size(SLOVA)]);
    }
    // Cutting at delka can split a word or leave a trailing space, which trimmed drops, so the
    // text may end shorter than delka; a length of 0 gives an empty text.
    t.truncate(delka);
    return t.trimmed();
}

} // namespace

Soubor novaDatabaze()
{
    Soubor s;
    // The returned Soubor owns the folder, which is removed with it, file included.
    s.slozka = std::make_unique<QTemporaryDir>();
    if (!s.slozka->isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        std::exit(1);
    }
    s.cesta = s.slozka->filePath(QStringLiteral("bench.mdb"));
    kdb::vytvorDatabazi(s.cesta, QString::fromLatin1(KLIC), QStringLiteral("a"));
    s.db = kdb::Database::open(s.cesta, QString::fromLatin1(KLIC));
    return s;
}

std::vector<QString> sloupceRizik()
{
    std::vector<QString> v;
    for (const kdb::Sloupec& s : kdb::tabulka(QStringLiteral("kalvem")).sloupce)
        v.push_back(s.nazev);
    return v;
}

void generujRizika(kdb::Database& db, int pocet)
{
    const kdb::Tabulka& t = kdb::tabulka(QStringLiteral("kalvem"));
    QStringList jmena, otazniky;
    for (const kdb::Sloupec& s : t.sloupce) {
        jmena << s.nazev;
        otazniky << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO kalvem (%1) VALUES (%2)")
                            .arg(jmena.join(QStringLiteral(", ")), otazniky.join(QStringLiteral(", ")));
    std::mt19937 nahoda(20240131);
    const QDate zacatek(2020, 1, 1);
    kdb::Transaction tx(db);
    auto vloz = db.cached(sql);
    for (int r = 1; r <= pocet; ++r) {
        int i = 0;
        for (const kdb::Sloupec& s : t.sloupce) {
            ++i;
            if (s.nazev == QLatin1String("id_riziko"))
                vloz->bind(i, qint64(r));
            else if (s.typ == kdb::Typ::Single)
                vloz->bind(i, qint64(nahoda() % 100 + 1));
            else if (s.typ == kdb::Typ::DatumCas)
                vloz->bind(i, nahoda() % 3 == 0 ? QDate() : zacatek.addDays(nahoda() % 2000));
            else
                vloz->bind(i, text(nahoda, s.velikost));
        }
        // execute returns the rows changed; anything but one ends the program before the commit.
        if (vloz->execute() != 1) {
            std::fprintf(stderr, "row %d was refused\n", r);
            std::exit(1);
        }
    }
    tx.commit();
}

double ted()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace benchdata
