#include "conversion/konverze.h"

#include "risk/riziko.h"
#include "conversion/rozlozeni.h"
#include "core/prevody.h"
#include "db/database.h"
#include "db/funkce.h"
#include "db/sqlite.h"
#include "db/ochrana/zpravy.h"
#include "frame/prava.h"
#include "verze.h"
#include "workplaces/cesta.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace konverze {

namespace {

using kdb::Database;
using kdb::Sloupec;
using kdb::Tabulka;
using kdb::Typ;
using Stav = Vysledek::Stav;

const QString BEZ_ZMENY = QStringLiteral(" Konverze nebyla provedena, databáze zůstala beze změny.");

// Thrown inside the transaction to stop the conversion with a message.
struct Zastaveni {
    Stav stav;
    QString zprava;
};

[[noreturn]] void zastav(const QString& zprava, Stav stav = Stav::Chyba)
{
    throw Zastaveni{stav, zprava};
}

// What one command does: the layouts it converts between and what it rebuilds.
struct Popis {
    int zVerze;
    Tabulka zdroj;      // `kalvem` as the file must hold it
    Tabulka docasna;    // `kalvem1`
    Tabulka cil;        // the new `kalvem`
    bool odvozene;      // derived yes/no columns and the system path are worked out
    bool poskozeni;     // the objects of damage are rebuilt too
};

Popis popis(Druh druh)
{
    const QString docasna = QStringLiteral("kalvem1");
    switch (druh) {
    case Druh::Z0Na1:
        return {0, rizika(0), pod(rizika(1), docasna), rizika(1), false, true};
    case Druh::Z1Na2:
        // The temporary table of this step has always held notes of 150 characters.
        return {1, rizika(1), pod(sVelikosti(rizika(1), QStringLiteral("poznamky"), 150), docasna), rizika(2), true,
                false};
    case Druh::Z2Na3:
        break;
    }
    return {2, rizika(2), pod(rizika(2), docasna), rizika(3), true, false};
}

QString jmeno(const QString& identifikator)
{
    return QLatin1Char('"') + identifikator + QLatin1Char('"');
}

// Characters as the text columns count them (code points, not UTF-16 units).
int delka(const QString& text)
{
    return int(text.toUcs4().size());
}

bool existuje(Database& db, const QString& tabulka)
{
    return db.count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                    tabulka) > 0;
}

QSet<QString> sloupce(Database& db, const QString& tabulka)
{
    QSet<QString> s;
    // `tabulka` is one of the fixed names of this file, never outside input.
    kdb::Statement st = db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(jmeno(tabulka)));
    while (st.next())
        s.insert(st.text(QStringLiteral("name")).toLower());
    return s;
}

QSet<QString> nazvy(const Tabulka& t)
{
    QSet<QString> s;
    for (const Sloupec& c : t.sloupce)
        s.insert(c.nazev.toLower());
    return s;
}

QString zpravaStruktury(int verze)
{
    return QStringLiteral("Databáze nemá strukturu verze x.%1.x, ze které tato konverze převádí.").arg(verze) +
           BEZ_ZMENY;
}

// The file must hold the layout the command converts from: the columns of the risk table
// (and of the objects of damage) name for name. Older files carry no reliable version
// row, so the row only settles what the columns cannot tell: where there is one, it names
// the version converted from, or this program's version, which every conversion writes.
void overStrukturu(Database& db, const Popis& p)
{
    if (sloupce(db, QStringLiteral("kalvem")) != nazvy(p.zdroj))
        zastav(zpravaStruktury(p.zVerze), Stav::JinaStruktura);
    if (p.poskozeni && sloupce(db, QStringLiteral("poskozeni")) != nazvy(poskozeni(p.zVerze)))
        zastav(zpravaStruktury(p.zVerze), Stav::JinaStruktura);

    QSet<QString> prijate{QString::number(p.zVerze)};
    if (p.zVerze > 0)
        prijate.insert(QString::number(kalvem::VERZE_MINOR));
    kdb::Statement s = db.prepare(QStringLiteral(
        "SELECT hodnota1 FROM uzivatelske_nastaveni WHERE uzivatel = 'administrator' AND typ = 'kalvem' "
        "AND polozka = 'verze'"));
    while (s.next()) {
        if (!prijate.contains(prevody::orizni(s.text(0))))
            zastav(zpravaStruktury(p.zVerze), Stav::JinaStruktura);
    }
}

// A temporary table left by an earlier run is dropped only when everything it holds is
// still in the table it was copied from: otherwise it may be the only copy.
void overZbytek(Database& db, const QString& docasna, const QString& tabulka, const QString& klic)
{
    if (!existuje(db, docasna))
        return;
    bool bezpecna = false;
    try {
        const QString k = jmeno(klic);
        bezpecna = db.count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL OR trim(%2, ' ') NOT IN "
                                           "(SELECT trim(%2, ' ') FROM %3 WHERE %2 IS NOT NULL)")
                                .arg(jmeno(docasna), k, jmeno(tabulka))) == 0;
    } catch (const kdb::DbError&) {
        // Not even the key can be read: only an empty table is surely no loss.
        bezpecna = db.count(QStringLiteral("SELECT count(*) FROM %1").arg(jmeno(docasna))) == 0;
    }
    if (!bezpecna)
        zastav(QStringLiteral("V databázi zůstala tabulka %1 z dřívější nedokončené konverze a obsahuje záznamy, "
                              "které tabulka %2 nemá. Konverze nebyla provedena; tabulku %1 nejprve zkontrolujte.")
                   .arg(docasna, tabulka),
               Stav::ZbyleKopie);
}

void vytvor(Database& db, const Tabulka& t)
{
    db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(jmeno(t.nazev)));
    db.exec(kdb::createTableSql(t));
}

bool jeOdvozeny(const QString& sloupec)
{
    return sloupec == QLatin1String("pozadavek") || sloupec == QLatin1String("dilci_ukoly") ||
           sloupec == QLatin1String("oopp_poskytnute") || sloupec == QLatin1String("oopp_chybejici");
}

// The columns of `cil` that a copy of the risks writes: with `odvozene`, the derived
// yes/no columns and the path are worked out apart.
std::vector<const Sloupec*> zapisovane(const Tabulka& cil, bool odvozene)
{
    std::vector<const Sloupec*> v;
    for (const Sloupec& c : cil.sloupce) {
        if (odvozene && (jeOdvozeny(c.nazev) || c.nazev == QLatin1String("cesta")))
            continue;
        v.push_back(&c);
    }
    return v;
}

bool jePevneN(const Sloupec& c)
{
    return c.nazev == QLatin1String("legislativa");
}

// The number columns that hold ids: the risk's own and its requirement's. The program
// reads ids as whole numbers, so they are copied exactly, never rounded as a Single.
bool jeId(const Sloupec& c)
{
    return c.nazev == QLatin1String("id_riziko") || c.nazev == QLatin1String("pozadavek_id");
}

// Ids are whole numbers of less than 2^53 either way: the number columns hold doubles,
// in which every whole number of that range is exact and its neighbours are too.
constexpr qint64 MEZ_ID = qint64(1) << 53;

// A number of a risk as the older program wrote it into its statements: a number as it
// is; NULL, or a text that is empty without its blanks, as 0; any other text with "," as
// the decimal point. nullopt for a text that is still no number then, and for a blob:
// neither could enter the table. A number is given as it is, also one that no column
// holds: the copy says why it refuses it.
std::optional<double> cislo(const kdb::Statement& s, int k)
{
    switch (s.druh(k)) {
    case kdb::Statement::Druh::Null:
        return 0.0;
    case kdb::Statement::Druh::Cislo:
        return s.real(k);
    case kdb::Statement::Druh::Blob:
        return std::nullopt;
    case kdb::Statement::Druh::Text:
        break;
    }
    QString t = prevody::orizni(s.text(k));
    if (t.isEmpty())
        return 0.0;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression literal(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?")));
    if (!literal.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok)
        return v;
    // A literal beyond the range of doubles gives an infinity, which the checks of the
    // copy refuse as out of range rather than as no number.
    if (std::isinf(v))
        return v;
    // A literal too small for a double (only a nonzero one fails) is the smallest number
    // of its sign: a Single holds it as 0, as any other tiny number, and an id refuses it
    // as no whole number.
    if (v == 0)
        return std::copysign(std::numeric_limits<double>::denorm_min(), t.startsWith(QLatin1Char('-')) ? -1.0 : 1.0);
    return std::nullopt;
}

// A risk as the messages name it: by its id as the file holds it, a number as the register
// shows ids, with every digit that tells it from another (an infinity by its text, "inf").
QString nazevRizika(const kdb::Statement& s, int k)
{
    if (s.druh(k) == kdb::Statement::Druh::Cislo && std::isfinite(s.real(k)))
        return prevody::idNaObrazovku(s.real(k));
    return s.text(k);
}

// The text of a column that no table of the program can hold, for a message.
QString viditelny(QString text)
{
    return text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
}

// Named by the risk table the conversion ends with: its temporary copy allows the same
// range and is no table the user knows.
QString mimoRozsah(const QString& riziko, const Sloupec& c)
{
    return QStringLiteral("Riziko %1: číslo ve sloupci %2 je mimo rozsah, který převedená tabulka rizik kalvem v něm "
                          "dovoluje.")
               .arg(riziko, c.nazev) +
           BEZ_ZMENY;
}

// Copies every risk of `zdroj` into the empty table `cil` one row at a time: texts without
// their outer blanks (NULL as ''), dates as calendar days, numbers as cislo() reads them
// (an empty risk value and requirement as 0), rounded as every number is bound, ids
// exactly. With `odvozene`, the derived yes/no columns are worked out for each risk and
// the breach of requirements starts as 'n'. Stops at the first risk, in id order, that
// does not fit (a text too long or holding U+0000, no date, no number, a number that no
// Single holds, an id that is no whole number or beyond MEZ_ID, an id that another risk
// has), naming it as the file holds it and saying why.
void kopirujPoRadcich(Database& db, const QString& zdroj, const Tabulka& cil, bool odvozene)
{
    // The columns written, each with its place in the row read (-1: the fixed 'n').
    std::vector<std::pair<const Sloupec*, int>> zapis;
    QStringList zapisovanaJmena, ctenaJmena, otazniky;
    for (const Sloupec* c : zapisovane(cil, odvozene)) {
        zapisovanaJmena << jmeno(c->nazev);
        otazniky << QStringLiteral("?");
        if (jePevneN(*c)) {
            zapis.emplace_back(c, -1);
            continue;
        }
        zapis.emplace_back(c, int(ctenaJmena.size()));
        ctenaJmena << jmeno(c->nazev);
    }
    const int sloupecId = int(ctenaJmena.indexOf(jmeno(QStringLiteral("id_riziko"))));

    kdb::Statement cteni = db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY id_riziko")
                                          .arg(ctenaJmena.join(QLatin1Char(',')), jmeno(zdroj)));
    kdb::Statement vlozeni = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(jmeno(cil.nazev), zapisovanaJmena.join(QLatin1Char(',')),
                                                 otazniky.join(QLatin1Char(','))));
    kdb::Statement obsazene =
        db.prepare(QStringLiteral("SELECT count(*) FROM %1 WHERE id_riziko = ?").arg(jmeno(cil.nazev)));
    while (cteni.next()) {
        const QString riziko = nazevRizika(cteni, sloupecId);
        qint64 id = 0;
        vlozeni.reset();
        int i = 0;
        for (const auto& [c, k] : zapis) {
            ++i;
            if (k < 0) {
                vlozeni.bind(i, QStringLiteral("n"));
                continue;
            }
            switch (c->typ) {
            case Typ::Single: {
                const std::optional<double> v = cislo(cteni, k);
                if (!v)
                    zastav(QStringLiteral("Riziko %1: ve sloupci %2 není číslo.").arg(riziko, c->nazev) + BEZ_ZMENY);
                if (!jeId(*c)) {
                    if (!kdb::jeSingle(*v))
                        zastav(mimoRozsah(riziko, *c));
                    vlozeni.bind(i, *v);
                    break;
                }
                if (!std::isfinite(*v) || std::fabs(*v) >= double(MEZ_ID))
                    zastav(mimoRozsah(riziko, *c));
                if (std::trunc(*v) != *v)
                    zastav(QStringLiteral("Riziko %1: ve sloupci %2 není celé číslo.").arg(riziko, c->nazev) +
                           BEZ_ZMENY);
                vlozeni.bind(i, qint64(*v));
                if (k == sloupecId)
                    id = qint64(*v);
                break;
            }
            case Typ::DatumCas:
                if (cteni.isNull(k)) {
                    vlozeni.bind(i, kdb::null);
                } else {
                    const QDate d = QDate::fromString(cteni.text(k).left(10), QStringLiteral("yyyy-MM-dd"));
                    if (!d.isValid())
                        zastav(QStringLiteral("Riziko %1: ve sloupci %2 není datum.").arg(riziko, c->nazev) + BEZ_ZMENY);
                    vlozeni.bind(i, d);
                }
                break;
            case Typ::Text: {
                const QString t = prevody::orizni(cteni.text(k));
                if (t.contains(QChar(u'\0')))
                    zastav(QStringLiteral("Riziko %1: text ve sloupci %2 obsahuje nulový znak (U+0000), který "
                                          "převedená tabulka %3 v něm nedovoluje.")
                               .arg(riziko, c->nazev, cil.nazev) +
                           BEZ_ZMENY);
                if (delka(t) > c->velikost)
                    zastav(QStringLiteral("Riziko %1: text ve sloupci %2 má %3 znaků, převedená tabulka %4 v něm "
                                          "dovoluje nejvýše %5.")
                               .arg(riziko, c->nazev, QString::number(delka(t)), cil.nazev,
                                    QString::number(c->velikost)) +
                           BEZ_ZMENY);
                vlozeni.bind(i, t);
                break;
            }
            }
        }
        if (vlozeni.execute() != 1) {
            // Two risks of one id: the key of the table refuses the second.
            obsazene.reset();
            obsazene.bind(1, id);
            if (obsazene.next() && obsazene.integer(0) > 0)
                zastav(QStringLiteral("Riziko %1: ve sloupci id_riziko je číslo %2, které už má jiné riziko.")
                           .arg(riziko, QString::number(id)) +
                       BEZ_ZMENY);
            zastav(QStringLiteral("Riziko %1 se nepodařilo přenést do tabulky %2.").arg(riziko, cil.nazev) + BEZ_ZMENY);
        }
        if (odvozene && riziko::AktualizujPriznaky(db, id) != 1)
            zastav(QStringLiteral("Riziko %1 se nepodařilo přenést do tabulky %2.").arg(riziko, cil.nazev) + BEZ_ZMENY);
    }
}

// The same copy as kopirujPoRadcich() in one statement, the engine converting the values
// and rounding the numbers through single() as the binding there does, the ids as they
// are. Rows that the row-by-row copy would read otherwise or stop at are left out of the
// statement (a number given as text or blob, a text holding U+0000, a date of year 0, an
// id that is no whole number or beyond MEZ_ID) or refused by single() (a number that no
// Single holds) or by the table's checks (a text too long, no date, an id taken); then
// nothing is copied and the result is false, so that the row-by-row copy reads the
// value as it should or names the risk. `prevedeny`: `zdroj` is the temporary table that
// this conversion filled, whose values are converted already (texts trimmed and never
// NULL, numbers rounded and never NULL, dates as days), and go as they are.
bool kopirujNaraz(Database& db, const QString& zdroj, const Tabulka& cil, bool odvozene, bool prevedeny)
{
    QStringList cilove, hodnoty, podminky;
    for (const Sloupec* c : zapisovane(cil, odvozene)) {
        const QString n = QStringLiteral("k.") + jmeno(c->nazev);
        cilove << jmeno(c->nazev);
        if (jePevneN(*c)) {
            hodnoty << QStringLiteral("'n'");
            continue;
        }
        if (prevedeny) {
            hodnoty << n;
            continue;
        }
        switch (c->typ) {
        case Typ::Single:
            podminky << QStringLiteral("typeof(%1) IN ('integer', 'real', 'null')").arg(n);
            if (jeId(*c)) {
                hodnoty << QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE %1 END").arg(n);
                podminky << QStringLiteral("(%1 IS NULL OR (%1 = CAST(%1 AS INTEGER) AND %1 > -%2 AND %1 < %2))")
                                .arg(n, QString::number(MEZ_ID));
            } else {
                // single() refuses a number beyond single precision: the statement then
                // copies nothing, and the row-by-row copy names the risk.
                hodnoty << QStringLiteral("CASE WHEN %1 IS NULL THEN 0.0 ELSE single(%1) END").arg(n);
            }
            break;
        case Typ::DatumCas:
            hodnoty << QStringLiteral("substr(%1, 1, 10)").arg(n);
            podminky << QStringLiteral("substr(%1, 1, 4) IS NOT '0000'").arg(n);
            break;
        case Typ::Text:
            hodnoty << QStringLiteral("COALESCE(trim(%1, ' '), '')").arg(n);
            podminky << QStringLiteral("(%1 IS NULL OR instr(%1, char(0)) = 0)").arg(n);
            break;
        }
    }
    if (odvozene) {
        const QString pozadavek = hodnoty.at(cilove.indexOf(jmeno(QStringLiteral("pozadavek_id"))));
        auto jeRadek = [](const QString& podminka) {
            return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM %1) THEN 'ano' ELSE 'ne' END").arg(podminka);
        };
        cilove << QStringLiteral("pozadavek") << QStringLiteral("dilci_ukoly") << QStringLiteral("oopp_poskytnute")
                << QStringLiteral("oopp_chybejici");
        hodnoty << QStringLiteral("CASE WHEN %1 <> 0 THEN 'ano' ELSE 'ne' END").arg(pozadavek)
                << jeRadek(QStringLiteral("dilci_ukoly AS d WHERE d.id_riziko = k.id_riziko"))
                << jeRadek(QStringLiteral("oop_kalvem AS o WHERE o.id_riziko = k.id_riziko AND o.oop_poskytnuto = 'a'"))
                << jeRadek(QStringLiteral("oop_kalvem AS o WHERE o.id_riziko = k.id_riziko AND o.oop_poskytnuto = 'n'"));
    }

    kdb::Transaction bod(db);
    const qint64 radku = db.count(QStringLiteral("SELECT count(*) FROM %1").arg(jmeno(zdroj)));
    const int vlozeno = db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 AS k WHERE %5 ORDER BY k.id_riziko")
                                       .arg(jmeno(cil.nazev), cilove.join(QLatin1Char(',')),
                                            hodnoty.join(QLatin1Char(',')), jmeno(zdroj),
                                            podminky.isEmpty() ? QStringLiteral("1") : podminky.join(QStringLiteral(" AND "))));
    if (vlozeno != radku)
        return false; // the savepoint rolls back what was copied
    bod.commit();
    return true;
}

void kopirujRizika(Database& db, const QString& zdroj, const Tabulka& cil, bool odvozene, bool prevedeny)
{
    if (!kopirujNaraz(db, zdroj, cil, odvozene, prevedeny))
        kopirujPoRadcich(db, zdroj, cil, odvozene);
}

// Writes the path of every workplace into its open risks. Each path update reaches every
// open risk whose workplace equals its own in the table's collation (letter case aside),
// so the risks end with the path of the last update of their workplace: one update per
// workplace, in the order of their last risks, leaves what an update after every copied
// risk would, without going through the table once per risk.
void zapisCesty(Database& db)
{
    std::vector<QString> poradi;
    {
        kdb::Statement s = db.prepare(
            QStringLiteral("SELECT system FROM kalvem GROUP BY system COLLATE BINARY ORDER BY max(id_riziko)"));
        while (s.next())
            poradi.push_back(s.text(0));
    }
    const std::vector<pracoviste::RadekSystemu> radky = pracoviste::nactiSystemy(db);
    for (const QString& system : poradi)
        pracoviste::AktualizujCestuSystemu(db, radky, system);
}

// Copies every object of damage of `zdroj` into the empty table `cil`, without outer blanks.
void kopirujPoskozeni(Database& db, const QString& zdroj, const Tabulka& cil)
{
    const int velikost = cil.sloupce.front().velikost;
    kdb::Statement cteni = db.prepare(QStringLiteral("SELECT cast_tela FROM %1 ORDER BY cast_tela").arg(jmeno(zdroj)));
    kdb::Statement vlozeni =
        db.prepare(QStringLiteral("INSERT INTO %1 (cast_tela) VALUES (?)").arg(jmeno(cil.nazev)));
    while (cteni.next()) {
        const QString t = prevody::orizni(cteni.text(0));
        if (t.contains(QChar(u'\0')))
            zastav(QStringLiteral("Poškození '%1' obsahuje nulový znak (U+0000), který převedená tabulka %2 "
                                  "nedovoluje.")
                       .arg(viditelny(t), cil.nazev) +
                   BEZ_ZMENY);
        if (delka(t) > velikost)
            zastav(QStringLiteral("Poškození '%1' má %2 znaků, převedená tabulka %3 dovoluje nejvýše %4.")
                       .arg(t, QString::number(delka(t)), cil.nazev, QString::number(velikost)) +
                   BEZ_ZMENY);
        vlozeni.reset();
        vlozeni.bind(1, t);
        // An empty name, or one that only its blanks told from another, is refused here.
        if (vlozeni.execute() != 1)
            zastav(QStringLiteral("Poškození '%1' se nepodařilo přenést do tabulky %2.").arg(t, cil.nazev) +
                   BEZ_ZMENY);
    }
}

void overPocet(Database& db, const QString& zdroj, const QString& cil)
{
    const qint64 z = db.count(QStringLiteral("SELECT count(*) FROM %1").arg(jmeno(zdroj)));
    const qint64 c = db.count(QStringLiteral("SELECT count(*) FROM %1").arg(jmeno(cil)));
    if (z != c)
        zastav(QStringLiteral("Tabulka %1 má %2 řádků, tabulka %3 %4.")
                   .arg(zdroj, QString::number(z), cil, QString::number(c)) +
               BEZ_ZMENY);
}

// Rebuilds `tabulka` in the layout `cil` through its temporary copy `docasna`.
template <typename Kopie>
void prestav(Database& db, const Tabulka& docasna, const Tabulka& cil, Kopie kopie)
{
    vytvor(db, docasna);
    kopie(cil.nazev, docasna, false);
    overPocet(db, cil.nazev, docasna.nazev);
    db.exec(QStringLiteral("DROP TABLE %1").arg(jmeno(cil.nazev)));
    db.exec(kdb::createTableSql(cil));
    kopie(docasna.nazev, cil, true);
    overPocet(db, docasna.nazev, cil.nazev);
    db.exec(QStringLiteral("DROP TABLE %1").arg(jmeno(docasna.nazev)));
}

void prepisVerzi(Database& db)
{
    db.execute(QStringLiteral("DELETE FROM uzivatelske_nastaveni WHERE uzivatel = 'administrator' AND typ = 'kalvem' "
                              "AND polozka = 'verze'"));
    const int vlozeno = db.execute(
        QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1, hodnota2, hodnota3) "
                       "VALUES ('administrator', 'kalvem', 'verze', ?, '', '')"),
        QString::number(kalvem::VERZE_MINOR));
    if (vlozeno != 1)
        zastav(QStringLiteral("Řádek verze databáze se nepodařilo zapsat.") + BEZ_ZMENY);
}

void proved(Database& db, const Popis& p)
{
    overStrukturu(db, p);
    overZbytek(db, p.docasna.nazev, QStringLiteral("kalvem"), QStringLiteral("id_riziko"));
    if (p.poskozeni)
        overZbytek(db, QStringLiteral("poskozeni1"), QStringLiteral("poskozeni"), QStringLiteral("cast_tela"));

    prestav(db, p.docasna, p.cil, [&](const QString& zdroj, const Tabulka& cil, bool zpet) {
        // The copy back reads the temporary table that the first copy filled.
        if (!(zpet && p.odvozene)) {
            kopirujRizika(db, zdroj, cil, false, zpet);
            return;
        }
        // The sub-tasks have no key: their lookup index spares a pass through all of them
        // for each risk (a file opened writable has it already).
        for (const kdb::Index& i : kdb::indexy()) {
            if (i.tabulka == QLatin1String("dilci_ukoly"))
                db.exec(kdb::createIndexSql(i));
        }
        kopirujRizika(db, zdroj, cil, true, true);
        // The lookup indexes of the rebuilt table, built once over all its rows; the path
        // updates find the risks of a workplace through one of them.
        kdb::zalozIndexy(db);
        zapisCesty(db);
    });
    if (p.poskozeni) {
        const Tabulka nova = poskozeni(p.zVerze + 1);
        prestav(db, pod(nova, QStringLiteral("poskozeni1")), nova,
                [&](const QString& zdroj, const Tabulka& cil, bool) { kopirujPoskozeni(db, zdroj, cil); });
    }
    prepisVerzi(db);
    kdb::zalozIndexy(db); // the rebuilt tables lost theirs
}

Vysledek chybaStroje(const Database& db, const kdb::DbError& e)
{
    const QString nezdar = QStringLiteral("Konverze databáze se nezdařila, databáze zůstala beze změny.");
    if (e.jePoskozeny() && e.soubor() != kdb::DbError::Soubor::Poskozeny)
        return {Stav::OdmitnutyDenik, kdb::zpravy::text(e, db.path()), e.kod()};
    const QString vlastni = kdb::zpravy::text(e, db.path());
    if (!vlastni.isEmpty())
        return {Stav::Chyba, nezdar + QLatin1Char(' ') + vlastni, e.kod()};
    return {Stav::Chyba, nezdar + QStringLiteral(" Chyba %1: %2").arg(QString::number(e.kod()), kdb::zpravy::popis(e)), e.kod()};
}

Vysledek pouzivana()
{
    return {Stav::Pouzivana, kdb::zpravy::pouzivana(), 0};
}

// Gives the connection's lock back as the shared one of an open database.
struct VraceniZamku {
    Database& db;
    ~VraceniZamku() { db.vratSdilene(); }
};

// For the length of a conversion the connection keeps in memory the pages of the old, the
// temporary and the new tables together (about three times the file); the cache the
// connection had before comes back afterwards, and the engine then frees the pages over it.
class CelySoubor {
public:
    explicit CelySoubor(Database& db)
        : m_db(db), m_puvodni(db.count(QStringLiteral("PRAGMA cache_size")))
    {
        const qint64 stranka = db.count(QStringLiteral("PRAGMA page_size"));
        const qint64 kib = 3 * db.count(QStringLiteral("PRAGMA page_count")) * stranka / 1024;
        // A negative cache size is in KiB, a positive one in pages.
        const qint64 puvodniKib = m_puvodni < 0 ? -m_puvodni : m_puvodni * stranka / 1024;
        if (kib > puvodniKib)
            db.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kib));
    }
    ~CelySoubor()
    {
        // Through the engine alone: nothing here may throw or allocate through the program.
        char sql[64];
        std::snprintf(sql, sizeof sql, "PRAGMA cache_size = %lld", static_cast<long long>(m_puvodni));
        sqlite3_exec(m_db.handle(), sql, nullptr, nullptr, nullptr);
    }
    CelySoubor(const CelySoubor&) = delete;
    CelySoubor& operator=(const CelySoubor&) = delete;

private:
    Database& m_db;
    qint64 m_puvodni;
};

} // namespace

int zVerze(Druh druh)
{
    return popis(druh).zVerze;
}

Vysledek konvertuj(Database& db, Druh druh, const QString& uzivatel)
{
    try {
        if (prevody::orizni(uzivatel).isEmpty() ||
            !prava::povoleno(prava::pravaUzivatele(db, uzivatel), prava::Administrator))
            return {Stav::BezPrava,
                    QStringLiteral("Konverzi databáze může provést jen přihlášený uživatel s právem administrátora."),
                    0};
    } catch (const kdb::DbError& e) {
        // Another copy of the program held the file longer than the read waits.
        if (e.jeZamceno())
            return pouzivana();
        return chybaStroje(db, e);
    }

    if (!db.vezmiVyhradne())
        return pouzivana();
    VraceniZamku vraceni{db};
    // Made after `vraceni`, so whatever ends the conversion (a refusal, an engine error or
    // any other exception) rolls the work back before the lock turns shared again.
    std::optional<kdb::Transaction> t;
    try {
        t.emplace(db, kdb::Transaction::Zacatek::Vyhradne);
    } catch (const kdb::DbError& e) {
        if (e.jeZamceno())
            return pouzivana();
        return chybaStroje(db, e);
    }
    try {
        CelySoubor cache(db);
        proved(db, popis(druh));
        t->commit();
        return {};
    } catch (const Zastaveni& z) {
        return {z.stav, z.zprava, 0};
    } catch (const kdb::DbError& e) {
        return chybaStroje(db, e);
    }
}

} // namespace konverze
