#include "risk/ulozeni.h"

#include "core/kontroladata.h"
#include "core/nezdarzapisu.h"
#include "core/prevody.h"
#include "db/database.h"
#include "evaluation/vypocet.h"
#include "workplaces/cesta.h"

#include <QStringList>

namespace riziko {

namespace {

using prevody::orizni;

struct Povinne {
    Pole pole;
    const char* zprava;
    const char* titulek;
    Stranka stranka;
    const char* fokus;
};

// Checked in this order; the first empty one refuses the save.
const Povinne POVINNE[] = {
    {System, "Pole Systém musí být zvoleno !", "Systém", SRiziko, "cmdPracovnici"},
    {Pracovnik, "Pole Pracovník/činnost musí být zvoleno !", "Pracovník/činnost", SRiziko, "cmbPracovnik"},
    {NebezpeciKategorie, "Pole Kategorie musí být zvoleno !", "Kategorie", SRiziko, "cmbNebezpeciKategorie"},
    {NebezpeciDruh, "Pole Druh musí být zvoleno !", "Druh", SRiziko, "cmbNebezpeciDruh"},
    {NebezpeciZdroj, "Pole Zdroj musí být vyplněno !", "Zdroj", SRiziko, "txtZdroj"},
    {PoskozeniCastTela, "Pole Předmět poškození musí být zvoleno !", "Předmět poškození", SRiziko,
     "cmbPoskozeniCastTela"},
    {ZavaznostPopis, "Pole Závažnost musí být zvoleno !", "Závažnost", SHodnoceni, "cmbZavaznost"},
    {PravdepodobnostPopis, "Pole Pravděpodobnost musí být zvoleno !", "Pravděpodobnost", SHodnoceni,
     "cmbPravdepodobnost"},
};

struct DatumovePole {
    Pole pole;
    Stranka stranka;
    const char* box;
};
const DatumovePole DATA[] = {
    {OpatreniTermin, SNapravna, "medNapravnaOpatreniTermin"},
    {OpatreniSplneno, SNapravna, "medNapravnaOpatreniSplneno"},
    {ProgramTermin, SProgram, "medProgramTermin"},
    {ProgramSplneno, SProgram, "medProgramSplneno"},
};

// The fields that identify a risk: two risks may not share them (with the same
// completion dates).
const Pole IDENTIFIKACE[] = {System, Pracovnik, NebezpeciKategorie, NebezpeciDruh, NebezpeciZdroj,
                             PoskozeniCastTela, PoskozeniCharakter};

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

QDate datum(const Riziko& r, Pole p)
{
    const auto d = datumy::zkontroluj(orizni(r[p]));
    return d ? *d : QDate();
}

bool lisiSe(const Riziko& a, const Riziko& b, Pole p)
{
    return orizni(a[p]) != orizni(b[p]);
}

double cisloRizika(const QString& text)
{
    return prevody::val(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
}

// Lists compared row by row, each cell trimmed; missing rows count as empty.
template <typename T, typename F>
bool stejneSeznamy(const std::vector<T>& a, const std::vector<T>& b, F bunky)
{
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const QStringList x = i < a.size() ? bunky(a[i]) : QStringList();
        const QStringList y = i < b.size() ? bunky(b[i]) : QStringList();
        for (qsizetype c = 0; c < std::max(x.size(), y.size()); ++c)
            if (orizni(x.value(c)) != orizni(y.value(c)))
                return false;
    }
    return true;
}

QStringList bunkyOopp(const Oopp& o)
{
    return {o.oop, o.poskytnuto};
}
QStringList bunkyUkolu(const Ukol& u)
{
    return {u.ukol, u.termin, u.zodpovida};
}

bool nezmeneno(const Ulozeni& u, const QString& hodnota)
{
    for (int i = 0; i < POCET_POLI; ++i) {
        const Pole p = Pole(i);
        const QString nyni = p == Hodnota ? hodnota : u.aktualni[p];
        if (orizni(nyni) != orizni(u.puvodni[p]))
            return false;
    }
    return stejneSeznamy(u.puvodni.oopp, u.aktualni.oopp, bunkyOopp)
        && stejneSeznamy(u.puvodni.ukoly, u.aktualni.ukoly, bunkyUkolu);
}

qint64 duplicity(kdb::Database& db, const Riziko& r, std::optional<qint64> krome)
{
    QString sql = QStringLiteral("SELECT count(*) FROM kalvem WHERE ");
    QStringList podminky;
    for (Pole p : IDENTIFIKACE)
        podminky << QString::fromLatin1(sloupec(p)) + QStringLiteral(" = ?");
    const QDate opatreni = datum(r, OpatreniSplneno);
    const QDate program = datum(r, ProgramSplneno);
    podminky << (opatreni.isValid() ? QStringLiteral("opatreni_splneno = ?") : QStringLiteral("opatreni_splneno IS NULL"));
    podminky << (program.isValid() ? QStringLiteral("program_splneno = ?") : QStringLiteral("program_splneno IS NULL"));
    if (krome)
        podminky << QStringLiteral("id_riziko <> ?");
    kdb::Statement s = db.prepare(sql + podminky.join(QStringLiteral(" AND ")));
    int i = 0;
    for (Pole p : IDENTIFIKACE)
        s.bind(++i, orizni(r[p]));
    if (opatreni.isValid())
        s.bind(++i, opatreni);
    if (program.isValid())
        s.bind(++i, program);
    if (krome)
        s.bind(++i, *krome);
    return s.next() ? s.integer(0) : 0;
}

// Binds the 25 fields from parameter `prvni` on, in column order.
void svazPole(kdb::Statement& s, int prvni, const Riziko& r, const QString& hodnota)
{
    for (int i = 0; i < POCET_POLI; ++i) {
        const Pole p = Pole(i);
        const int n = prvni + i;
        if (jeDatum(p))
            s.bind(n, datum(r, p));
        else if (p == Hodnota)
            s.bind(n, cisloRizika(hodnota));
        else if (p == PozadavekId)
            s.bind(n, r.pozadavekId());
        else if (p == Legislativa)
            s.bind(n, r[p] == QLatin1String("1") ? QStringLiteral("a") : QStringLiteral("n"));
        else
            s.bind(n, orizni(r[p]));
    }
}

QStringList vsechnySloupce()
{
    QStringList s;
    for (int i = 0; i < POCET_POLI; ++i)
        s << QString::fromLatin1(sloupec(Pole(i)));
    return s;
}

// The risk row; the number of rows it changed.
int zapisRadek(kdb::Database& db, Rezim rezim, qint64 id, const Riziko& r, const QString& hodnota)
{
    const QStringList sloupce = vsechnySloupce();
    if (rezim == Rezim::Novy) {
        QStringList otazniky;
        for (int i = 0; i <= POCET_POLI; ++i)
            otazniky << QStringLiteral("?");
        kdb::Statement s = db.prepare(QStringLiteral("INSERT INTO kalvem (id_riziko, %1) VALUES (%2)")
                                          .arg(sloupce.join(QStringLiteral(", ")), otazniky.join(QStringLiteral(", "))));
        s.bind(1, id);
        svazPole(s, 2, r, hodnota);
        return s.execute();
    }
    if (rezim == Rezim::Upravit) {
        QStringList nastav;
        for (const QString& c : sloupce)
            nastav << c + QStringLiteral(" = ?");
        kdb::Statement s = db.prepare(
            QStringLiteral("UPDATE kalvem SET %1 WHERE id_riziko = ?").arg(nastav.join(QStringLiteral(", "))));
        svazPole(s, 1, r, hodnota);
        s.bind(POCET_POLI + 1, id);
        return s.execute();
    }
    return db.execute(QStringLiteral("DELETE FROM kalvem WHERE id_riziko = ?"), id);
}

void zapisSeznamy(kdb::Database& db, Rezim rezim, qint64 id, const Riziko& r)
{
    db.execute(QStringLiteral("DELETE FROM oop_kalvem WHERE id_riziko = ?"), id);
    db.execute(QStringLiteral("DELETE FROM dilci_ukoly WHERE id_riziko = ?"), id);
    if (rezim == Rezim::Vymazat)
        return;
    // A row the tables refuse (the same item twice, a text too long) is skipped, as a
    // row with an empty cell is.
    kdb::Statement o =
        db.prepare(QStringLiteral("INSERT OR IGNORE INTO oop_kalvem (id_riziko, oop, oop_poskytnuto) VALUES (?, ?, ?)"));
    for (const Oopp& x : r.oopp) {
        if (orizni(x.oop).isEmpty() || orizni(x.poskytnuto).isEmpty())
            continue;
        o.bindAll(id, x.oop, x.poskytnuto);
        o.execute();
        o.reset();
    }
    kdb::Statement u = db.prepare(
        QStringLiteral("INSERT OR IGNORE INTO dilci_ukoly (id_riziko, termin, ukol, zodpovida) VALUES (?, ?, ?, ?)"));
    for (const Ukol& x : r.ukoly) {
        if (orizni(x.ukol).isEmpty() || orizni(x.termin).isEmpty() || orizni(x.zodpovida).isEmpty())
            continue;
        const auto termin = datumy::zkontroluj(orizni(x.termin));
        if (!termin || !termin->isValid())
            continue; // a deadline that is no date cannot be stored
        u.bindAll(id, *termin, x.ukol, x.zodpovida);
        u.execute();
        u.reset();
    }
}

} // namespace

qint64 dalsiId(kdb::Database& db)
{
    const auto max = db.scalarText(QStringLiteral("SELECT max(id_riziko) FROM kalvem"));
    return max ? qint64(prevody::val(*max)) + 1 : 1;
}

Vysledek uloz(kdb::Database& db, const Ulozeni& u, Komunikace& k)
{
    Vysledek v;
    v.rezim = u.kopie ? Rezim::Novy : u.rezim;
    const Rezim rezim = v.rezim;
    const Riziko& r = u.aktualni;
    if (rezim == Rezim::Zobrazit)
        return v;

    auto odmitni = [&](const QString& text, const QString& titulek, Ikona ikona, int stranka, const char* fokus) {
        k.zprava(text, titulek, ikona);
        v.stranka = stranka;
        v.fokus = QString::fromLatin1(fokus);
        return v;
    };

    for (const Povinne& p : POVINNE)
        if (orizni(r[p.pole]).isEmpty())
            return odmitni(u8(p.zprava), u8(p.titulek), Ikona::Vykricnik, p.stranka, p.fokus);

    const bool zapisuje = rezim == Rezim::Novy || rezim == Rezim::Upravit;
    if (zapisuje)
        for (const DatumovePole& d : DATA)
            if (!datumy::zkontroluj(orizni(r[d.pole])))
                return odmitni(ZPRAVA_DATA, TITULEK_DATA, Ikona::Vykricnik, d.stranka, d.box);

    int chyba = 0;
    try {
        QString hodnota = r[Hodnota];
        if (zapisuje) {
            const hodnoceni::VypocetRizika vypocet =
                hodnoceni::vypocitejRiziko(db, r[ZavaznostPopis], r[PravdepodobnostPopis], r[FrekvencePopis]);
            for (const hodnoceni::Zprava& z : vypocet.zpravy)
                k.zprava(z.text, z.titulek, z.ikona);
            if (vypocet.stav == hodnoceni::VypocetRizika::Spocteno) {
                hodnota = vypocet.hodnota;
                v.hodnota = hodnota;
            }
        }

        const bool uzavira = zapisuje && (lisiSe(r, u.puvodni, OpatreniSplneno) || lisiSe(r, u.puvodni, ProgramSplneno));
        if (uzavira
            && !k.otazka(QStringLiteral("Vyplněním položky Splněno dojde k uzavření kalvem! Chcete pokračovat?"),
                         QStringLiteral("Uzavření kalvem"), Ikona::Otaznik))
            return v;

        bool testovat = rezim == Rezim::Novy;
        if (rezim == Rezim::Upravit)
            for (Pole p : IDENTIFIKACE)
                testovat = testovat || lisiSe(r, u.puvodni, p);
        if (testovat
            && duplicity(db, r, rezim == Rezim::Upravit ? std::optional<qint64>(u.id) : std::nullopt) != 0) {
            odmitni(QStringLiteral("Toto riziko již existuje ! Změňte některou položku záložky Riziko."),
                    QStringLiteral("Riziko"), Ikona::Kriticka, SRiziko, "txtSystem");
            v.oznacit = true;
            return v;
        }

        if (rezim == Rezim::Upravit && nezmeneno(u, hodnota)) {
            v.konec = Vysledek::Nezmeneno;
            return v;
        }
        if (zapisuje && orizni(hodnota).isEmpty())
            hodnota = QStringLiteral("0");

        {
            kdb::Transaction tr(db);
            const qint64 id = rezim == Rezim::Novy ? dalsiId(db) : u.id;
            if (zapisRadek(db, rezim, id, r, hodnota) == 1) {
                zapisSeznamy(db, rezim, id, r);
                if (zapisuje)
                    pracoviste::AktualizujCestuSystemu(db, orizni(r[System]));
                AktualizujPriznaky(db, id);
                if (uzavira) {
                    db.execute(QStringLiteral("DELETE FROM kalvem_uzavrene WHERE id_riziko = ?"), id);
                    // Without an active formula the closing has no formula to keep.
                    db.execute(QStringLiteral("INSERT OR IGNORE INTO kalvem_uzavrene (id_riziko, algoritmus) VALUES (?, ?)"),
                               id, orizni(u.aktivniAlgoritmus));
                }
                tr.commit();
                if (rezim == Rezim::Novy)
                    v.noveId = id;
                v.konec = Vysledek::Ulozeno;
            }
        }
        if (v.konec == Vysledek::Ulozeno) {
            if (uzavira
                && k.otazka(QStringLiteral("Riziko bylo uzavřeno! Chcete vytvořit neuzavřenou kopii kalvem?"),
                            QStringLiteral("Kopie uzavřeného kalvem"), Ikona::Otaznik)) {
                v.konec = Vysledek::OtevrenaKopie;
                v.rezim = Rezim::Novy;
            }
            return v;
        }
    } catch (const kdb::DbError& e) {
        chyba = e.kod();
    }
    // Everything the save wrote has been rolled back.
    k.zprava(textNezdaruZapisu(chyba), TITULEK_NEZDARU_ZAPISU, Ikona::Vykricnik);
    v.konec = Vysledek::Nezdar;
    return v;
}

} // namespace riziko
