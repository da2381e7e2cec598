#include "risk/riziko.h"

#include "core/prevody.h"
#include "db/database.h"
#include "db/schema.h"
#include "evaluation/stupnice.h"

#include <QStringList>

namespace riziko {

namespace {

constexpr const char* SLOUPCE[POCET_POLI] = {
    "system",           "pracovnik",         "nebezpeci_kategorie",   "nebezpeci_druh",  "nebezpeci_zdroj",
    "poskozeni_cast_tela", "poskozeni_charakter", "bezpecnostni_opatreni", "zavaznost_popis", "pravdepodobnost_popis",
    "frekvence_popis",  "riziko",            "napravna_opatreni",     "opatreni_zodpovida", "opatreni_termin",
    "opatreni_splneno", "pozadavek_id",      "cil",                   "cilova_hodnota",  "zdroje",
    "program_zodpovida", "program_termin",   "program_splneno",       "poznamky",        "legislativa"};

QString prazdneDatum()
{
    return QString::fromLatin1(prevody::PRAZDNE_DATUM);
}

// The date a stored date text names: an ISO date, possibly followed by a time, or
// "dd.MM.yyyy" as older files may hold it; an invalid date for any other text.
QDate ulozeneDatum(const QString& text)
{
    const QDate iso = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (iso.isValid() && (text.size() == 10 || text[10] == QLatin1Char(' ') || text[10] == QLatin1Char('T')))
        return iso;
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

std::optional<QString> ulozenyText(const kdb::Statement& s, int sloupec)
{
    return s.isNull(sloupec) ? std::nullopt : std::optional<QString>(s.text(sloupec));
}

QStringList seznam(kdb::Database& db, const QString& sql, const QString& parametr = QString(), bool sParametrem = false)
{
    kdb::Statement s = db.prepare(sql);
    if (sParametrem)
        s.bind(1, parametr);
    QStringList polozky;
    while (s.next())
        polozky << s.text(0);
    return polozky;
}

} // namespace

const char* sloupec(Pole p)
{
    return SLOUPCE[p];
}

bool jeDatum(Pole p)
{
    return p == OpatreniTermin || p == OpatreniSplneno || p == ProgramTermin || p == ProgramSplneno;
}

int delka(Pole p)
{
    return kdb::delkaTextu(QStringLiteral("kalvem"), QString::fromLatin1(sloupec(p)));
}

bool Riziko::uzavrene() const
{
    return prevody::orizni(pole[OpatreniSplneno]) != prazdneDatum()
        || prevody::orizni(pole[ProgramSplneno]) != prazdneDatum() || ulozene[OpatreniSplneno].has_value()
        || ulozene[ProgramSplneno].has_value();
}

Riziko novy()
{
    Riziko r;
    for (int p = 0; p < POCET_POLI; ++p)
        r.pole[size_t(p)] = jeDatum(Pole(p)) ? prazdneDatum() : QString();
    r[PozadavekId] = QStringLiteral("0");
    r[Legislativa] = QStringLiteral("0");
    return r;
}

std::optional<Riziko> nacti(kdb::Database& db, qint64 id)
{
    QStringList sloupce;
    for (const char* s : SLOUPCE)
        sloupce << QString::fromLatin1(s);
    kdb::Statement s = db.prepare(QStringLiteral("SELECT %1 FROM kalvem WHERE id_riziko = ?").arg(sloupce.join(QStringLiteral(", "))));
    s.bind(1, id);
    if (!s.next())
        return std::nullopt;
    Riziko r = novy();
    for (int i = 0; i < POCET_POLI; ++i) {
        const Pole p = Pole(i);
        QString& v = r.pole[size_t(i)];
        if (s.isNull(i)) {
            v = jeDatum(p) ? prazdneDatum() : (p == PozadavekId || p == Legislativa) ? QStringLiteral("0") : QString();
            continue;
        }
        if (jeDatum(p)) {
            r.ulozene[size_t(i)] = s.text(i);
            v = prevody::datumNaObrazovku(ulozeneDatum(s.text(i)));
        } else if (p == Hodnota)
            v = prevody::singleNaObrazovku(s.real(i));
        else if (p == PozadavekId)
            v = QString::number(s.integer(i));
        else if (p == Legislativa)
            v = s.text(i) == QLatin1String("a") ? QStringLiteral("1") : QStringLiteral("0");
        else
            v = prevody::orizni(s.text(i));
    }

    kdb::Statement o = db.prepare(
        QStringLiteral("SELECT oop, oop_poskytnuto FROM oop_kalvem WHERE id_riziko = ? ORDER BY id_riziko, oop"));
    o.bind(1, id);
    while (o.next()) {
        r.oopp.push_back({o.text(0), o.text(1)});
        r.ulozeneOopp.push_back({ulozenyText(o, 0), ulozenyText(o, 1)});
    }

    kdb::Statement u = db.prepare(
        QStringLiteral("SELECT ukol, termin, zodpovida FROM dilci_ukoly WHERE id_riziko = ? ORDER BY rowid"));
    u.bind(1, id);
    while (u.next()) {
        const std::optional<QString> termin = ulozenyText(u, 1);
        r.ukoly.push_back({u.text(0), prevody::datumNaObrazovku(ulozeneDatum(termin.value_or(QString()))), u.text(2)});
        r.ulozeneUkoly.push_back({ulozenyText(u, 0), termin, ulozenyText(u, 2)});
    }
    return r;
}

QString textPozadavku(kdb::Database& db, qint64 pozadavekId)
{
    kdb::Statement s = db.prepare(QStringLiteral(
        "SELECT pozadavek1, pozadavek2, pozadavek3, pozadavek4 FROM pozadavky WHERE pozadavek_id = ?"));
    s.bind(1, pozadavekId);
    if (!s.next())
        return QString();
    return prevody::orizni(s.text(0) + s.text(1) + s.text(2) + s.text(3));
}

int delkaPozadavku()
{
    int n = 0;
    for (const char* kus : {"pozadavek1", "pozadavek2", "pozadavek3", "pozadavek4"})
        n += kdb::delkaTextu(QStringLiteral("pozadavky"), QString::fromLatin1(kus));
    return n;
}

std::optional<QString> algoritmusUzavreni(kdb::Database& db, qint64 id)
{
    kdb::Statement s = db.prepare(QStringLiteral("SELECT algoritmus FROM kalvem_uzavrene WHERE id_riziko = ?"));
    s.bind(1, id);
    if (!s.next())
        return std::nullopt;
    return s.text(0);
}

int AktualizujPriznaky(kdb::Database& db, qint64 id)
{
    return db.execute(QStringLiteral(
                   "UPDATE kalvem SET "
                   "pozadavek = CASE WHEN pozadavek_id IS NOT NULL AND pozadavek_id <> 0 THEN 'ano' ELSE 'ne' END, "
                   "dilci_ukoly = CASE WHEN EXISTS (SELECT 1 FROM dilci_ukoly AS d WHERE d.id_riziko = ?1) "
                   "THEN 'ano' ELSE 'ne' END, "
                   "oopp_poskytnute = CASE WHEN EXISTS (SELECT 1 FROM oop_kalvem AS o WHERE o.id_riziko = ?1 "
                   "AND o.oop_poskytnuto = 'a') THEN 'ano' ELSE 'ne' END, "
                   "oopp_chybejici = CASE WHEN EXISTS (SELECT 1 FROM oop_kalvem AS o WHERE o.id_riziko = ?1 "
                   "AND o.oop_poskytnuto = 'n') THEN 'ano' ELSE 'ne' END "
                   "WHERE id_riziko = ?1"),
               id);
}

QStringList pracovnici(kdb::Database& db, const QString& system)
{
    return seznam(db, QStringLiteral("SELECT pracovnik FROM system_pracovnik WHERE system = ? ORDER BY system, pracovnik"),
                  system, true);
}

QStringList kategorie(kdb::Database& db)
{
    return seznam(db, QStringLiteral("SELECT nebezpeci_kategorie FROM nebezpeci_kategorie ORDER BY nebezpeci_kategorie"));
}

QStringList druhy(kdb::Database& db, const QString& kategorie)
{
    return seznam(db,
                  QStringLiteral("SELECT nebezpeci_druh FROM nebezpeci_kategorie_druh WHERE nebezpeci_kategorie = ? "
                                 "ORDER BY nebezpeci_druh, nebezpeci_kategorie"),
                  kategorie, true);
}

QStringList poskozeni(kdb::Database& db)
{
    return seznam(db, QStringLiteral("SELECT cast_tela FROM poskozeni ORDER BY cast_tela"));
}

QStringList zavaznosti(kdb::Database& db)
{
    return seznam(db, QStringLiteral("SELECT zavaznost_popis FROM zavaznost ORDER BY zavaznost, zavaznost_popis"));
}

QStringList pravdepodobnosti(kdb::Database& db)
{
    return seznam(db, QStringLiteral(
                          "SELECT pravdepodobnost_popis FROM pravdepodobnost ORDER BY pravdepodobnost, pravdepodobnost_popis"));
}

QStringList frekvence(kdb::Database& db)
{
    return seznam(db, QStringLiteral("SELECT frekvence_popis FROM frekvence ORDER BY frekvence, frekvence_popis"));
}

std::vector<Uroven> urovne(kdb::Database& db)
{
    kdb::Statement s = db.prepare(
        QStringLiteral("SELECT riziko_od, limitni_uroven_kalvem FROM urovne_kalvem ORDER BY riziko_od ASC"));
    std::vector<Uroven> r;
    while (s.next())
        r.push_back({prevody::orizni(hodnoceni::textUrovne(s.real(0))), prevody::orizni(s.text(1))});
    return r;
}

} // namespace riziko
