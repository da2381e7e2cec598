#include "risk/ulozeni.h"

#include "core/kontroladata.h"
#include "core/nezdarzapisu.h"
#include "core/prevody.h"
#include "db/database.h"
#include "evaluation/vypocet.h"
#include "workplaces/cesta.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace riziko {

namespace {

using prevody::orizni;

struct Povinne {
    Pole pole;
    const char* zprava;
    const char* titulek;
};

// Checked in this order; the first empty one refuses the save.
const Povinne POVINNE[] = {
    {System, "Pole Systém musí být zvoleno !", "Systém"},
    {Pracovnik, "Pole Pracovník/činnost musí být zvoleno !", "Pracovník/činnost"},
    {NebezpeciKategorie, "Pole Kategorie musí být zvoleno !", "Kategorie"},
    {NebezpeciDruh, "Pole Druh musí být zvoleno !", "Druh"},
    {NebezpeciZdroj, "Pole Zdroj musí být vyplněno !", "Zdroj"},
    {PoskozeniCastTela, "Pole Předmět poškození musí být zvoleno !", "Předmět poškození"},
    {ZavaznostPopis, "Pole Závažnost musí být zvoleno !", "Závažnost"},
    {PravdepodobnostPopis, "Pole Pravděpodobnost musí být zvoleno !", "Pravděpodobnost"},
};

struct DatumovePole {
    Pole pole;
    const char* nazev; // the field as a message names it
};
const DatumovePole DATA[] = {
    {OpatreniTermin, "Termín (Nápravná opatření)"},
    {OpatreniSplneno, "Splněno (Nápravná opatření)"},
    {ProgramTermin, "Termín (Program)"},
    {ProgramSplneno, "Splněno (Program)"},
};

// The fields that identify a risk: two risks may not share them (with the same
// completion dates).
const Pole IDENTIFIKACE[] = {System, Pracovnik, NebezpeciKategorie, NebezpeciDruh, NebezpeciZdroj,
                             PoskozeniCastTela, PoskozeniCharakter};
// Those of them the window edits in multi-line boxes, which hand every line break back as
// CR LF whatever the file stored: the duplicate check compares them whatever their line breaks. The others are compared as
// stored, so the lookup keeps the indexes of the workplace and the worker.
bool zalamovane(Pole p)
{
    return p == NebezpeciZdroj || p == PoskozeniCharakter;
}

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
    return !prevody::stejnyText(a[p], b[p]);
}

// The stored text of a date field that the save keeps: the user left the box as it was
// loaded, and the stored text is not what the box would write (a date in another form,
// or a text that names no date, which the box shows empty). A new row (a copy) keeps only
// the texts the box cannot show; a date it shows is written as shown.
std::optional<QString> zachovane(const Ulozeni& u, Rezim rezim, Pole p)
{
    const std::optional<QString>& ulozeno = u.puvodni.ulozene[size_t(p)];
    if (!jeDatum(p) || !ulozeno || lisiSe(u.aktualni, u.puvodni, p))
        return std::nullopt;
    const QDate zobrazene = datum(u.puvodni, p);
    if (*ulozeno == prevody::datumNaIso(zobrazene) || (rezim == Rezim::Novy && zobrazene.isValid()))
        return std::nullopt;
    return ulozeno;
}

// A save refused while it wrote: the transaction is rolled back before the message shows.
struct Odmitnuti {
    QString text;
    Oprava oprava;
    Pole pole = System;
};

QString zpravaUlozenehoData(const QString& pole, const QString& ulozeno)
{
    return QStringLiteral("Pole %1 obsahuje uložené datum „%2“, které nelze zapsat zpět. "
                          "Zadejte datum ve tvaru DD.MM.RRRR !")
        .arg(pole, ulozeno);
}

// The value box holds a computed value's short form (".5") or a stored Single's text
// ("20,4", "1,234567E-15"); an empty box is 0.
double cisloRizika(const QString& text)
{
    return prevody::cisloZObrazovky(text).value_or(0.0);
}

// Two rows' cells compared as texts (prevody::stejnyText); a missing cell counts as empty.
bool stejneBunky(const QStringList& x, const QStringList& y)
{
    for (qsizetype c = 0; c < std::max(x.size(), y.size()); ++c)
        if (!prevody::stejnyText(x.value(c), y.value(c)))
            return false;
    return true;
}

// Lists compared row by row, each cell trimmed; missing rows count as empty.
template <typename T, typename F>
bool stejneSeznamy(const std::vector<T>& a, const std::vector<T>& b, F bunky)
{
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (!stejneBunky(i < a.size() ? bunky(a[i]) : QStringList(), i < b.size() ? bunky(b[i]) : QStringList()))
            return false;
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
        if (!prevody::stejnyText(nyni, u.puvodni[p]))
            return false;
    }
    return stejneSeznamy(u.puvodni.oopp, u.aktualni.oopp, bunkyOopp)
        && stejneSeznamy(u.puvodni.ukoly, u.aktualni.ukoly, bunkyUkolu);
}

qint64 duplicity(kdb::Database& db, const Riziko& r, std::optional<qint64> krome)
{
    QString sql = QStringLiteral("SELECT count(*) FROM kalvem WHERE ");
    QStringList podminky;
    // A stored multi-line text is found whatever its line breaks.
    for (Pole p : IDENTIFIKACE)
        podminky << (zalamovane(p) ? kdb::jakoVPoli(QString::fromLatin1(sloupec(p))) + QStringLiteral(" = ")
                                         + kdb::jakoVPoli(QStringLiteral("?")) + QStringLiteral(" COLLATE CZ")
                                   : QString::fromLatin1(sloupec(p)) + QStringLiteral(" = ?"));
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

// Binds the fields from parameter `prvni` on, in the order given.
void svazPole(kdb::Statement& s, int prvni, const std::vector<Pole>& pole, const Ulozeni& u, Rezim rezim,
              const QString& hodnota)
{
    const Riziko& r = u.aktualni;
    for (size_t i = 0; i < pole.size(); ++i) {
        const Pole p = pole[i];
        const int n = prvni + int(i);
        if (jeDatum(p)) {
            if (const auto z = zachovane(u, rezim, p))
                s.bind(n, *z);
            else
                s.bind(n, datum(r, p));
        } else if (p == Hodnota)
            s.bind(n, cisloRizika(hodnota));
        else if (p == PozadavekId)
            s.bind(n, r.pozadavekId());
        else if (p == Legislativa)
            s.bind(n, r[p] == QLatin1String("1") ? QStringLiteral("a") : QStringLiteral("n"));
        else if (lisiSe(r, u.puvodni, p))
            s.bind(n, orizni(r[p]));
        else
            s.bind(n, orizni(u.puvodni[p])); // untouched: as loaded, its line breaks as stored
    }
}

// The risk row; the number of rows it changed. An update leaves out the dates whose stored
// text is kept, so the row keeps them exactly as they are.
int zapisRadek(kdb::Database& db, Rezim rezim, qint64 id, const Ulozeni& u, const QString& hodnota)
{
    if (rezim == Rezim::Vymazat)
        return db.execute(QStringLiteral("DELETE FROM kalvem WHERE id_riziko = ?"), id);
    std::vector<Pole> pole;
    QStringList sloupce;
    for (int i = 0; i < POCET_POLI; ++i) {
        const Pole p = Pole(i);
        if (rezim == Rezim::Upravit && zachovane(u, rezim, p))
            continue;
        pole.push_back(p);
        sloupce << QString::fromLatin1(sloupec(p));
    }
    if (rezim == Rezim::Novy) {
        QStringList otazniky;
        for (qsizetype i = 0; i <= sloupce.size(); ++i)
            otazniky << QStringLiteral("?");
        kdb::Statement s = db.prepare(QStringLiteral("INSERT INTO kalvem (id_riziko, %1) VALUES (%2)")
                                          .arg(sloupce.join(QStringLiteral(", ")), otazniky.join(QStringLiteral(", "))));
        s.bind(1, id);
        svazPole(s, 2, pole, u, rezim, hodnota);
        return s.execute();
    }
    QStringList nastav;
    for (const QString& c : sloupce)
        nastav << c + QStringLiteral(" = ?");
    kdb::Statement s =
        db.prepare(QStringLiteral("UPDATE kalvem SET %1 WHERE id_riziko = ?").arg(nastav.join(QStringLiteral(", "))));
    svazPole(s, 1, pole, u, rezim, hodnota);
    s.bind(int(pole.size()) + 1, id);
    return s.execute();
}

// A new row that the table refused while it held a kept stored date: that date is what
// the table cannot take (an update never writes one).
std::optional<Odmitnuti> odmitnutyRadek(const Ulozeni& u, Rezim rezim)
{
    for (const DatumovePole& d : DATA)
        if (const auto z = zachovane(u, rezim, d.pole))
            return Odmitnuti{zpravaUlozenehoData(QString::fromUtf8(d.nazev), *z), Oprava::Opravit, d.pole};
    return std::nullopt;
}

// The stored cells of the loaded row that a row to write is as it was loaded (cells
// compared trimmed): each loaded row matches one row to write, in order. nullptr for a row
// the user made or changed.
template <typename T>
const UlozenyRadek* ulozenyRadek(const std::vector<T>& nactene, const std::vector<UlozenyRadek>& ulozene,
                                 std::vector<bool>& pouzite, const T& x, QStringList (*bunky)(const T&))
{
    const QStringList hledane = bunky(x);
    for (size_t i = 0; i < nactene.size() && i < ulozene.size() && i < pouzite.size(); ++i) {
        if (pouzite[i] || !stejneBunky(bunky(nactene[i]), hledane))
            continue;
        pouzite[i] = true;
        return &ulozene[i];
    }
    return nullptr;
}

// The stored text of a deadline shown as `termin` when a row was loaded: a changed row whose
// deadline the user left as it was keeps it. Rows showing the same deadline hold the same day;
// the first one's text is taken. nullopt when no loaded row showed it, or its deadline was
// NULL or an empty text.
std::optional<QString> ulozenyTermin(const Riziko& p, const QString& termin)
{
    for (size_t i = 0; i < p.ukoly.size() && i < p.ulozeneUkoly.size(); ++i) {
        const std::optional<QString>& t = p.ulozeneUkoly[i].at(1);
        if (t && !t->isEmpty() && datumy::zobrazenoZUlozeni(termin, p.ukoly[i].termin))
            return t;
    }
    return std::nullopt;
}

Odmitnuti odmitnutyTermin(const Ukol& x, const QString& ulozeno)
{
    return {zpravaUlozenehoData(QStringLiteral("Termín (Dílčí úkol „%1“)").arg(orizni(x.ukol)), ulozeno), Oprava::Ukoly};
}

bool neuplny(const QStringList& bunky)
{
    return std::any_of(bunky.begin(), bunky.end(), [](const QString& b) { return orizni(b).isEmpty(); });
}

// A cell as the window holds it, an empty text as NULL: the tables refuse an empty text.
std::optional<QString> bunka(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

template <typename... Args>
int zapis(kdb::Statement& s, const Args&... args)
{
    s.bindAll(args...);
    const int n = s.execute();
    s.reset();
    return n;
}

// The equipment and sub-task rows, written anew. One rule keeps what the user did not
// touch: a row as it was loaded is written back as stored, also with the cells it lacks
// (equipment without its mark, a sub-task without its task, deadline or responsible
// person), so a save never loses a stored row the user did not remove. A row the user made
// or changed is written when it has every cell; a row the dialog emptied has none, and its
// deadline left as loaded keeps its stored text. Where the table refuses a stored text (one
// written past its checks), the row is written as it shows, and a stored deadline that shows
// no date refuses the save.
std::optional<Odmitnuti> zapisSeznamy(kdb::Database& db, Rezim rezim, qint64 id, const Ulozeni& ul)
{
    const Riziko& r = ul.aktualni;
    const Riziko& p = ul.puvodni;
    db.execute(QStringLiteral("DELETE FROM oop_kalvem WHERE id_riziko = ?"), id);
    db.execute(QStringLiteral("DELETE FROM dilci_ukoly WHERE id_riziko = ?"), id);
    if (rezim == Rezim::Vymazat)
        return std::nullopt;
    // A row the tables refuse (the same item twice, a text too long) is skipped, as a
    // row with an empty cell is.
    kdb::Statement o =
        db.prepare(QStringLiteral("INSERT OR IGNORE INTO oop_kalvem (id_riziko, oop, oop_poskytnuto) VALUES (?, ?, ?)"));
    std::vector<bool> pouzitaOopp(p.oopp.size(), false);
    for (const Oopp& x : r.oopp) {
        if (const UlozenyRadek* ulozeny = ulozenyRadek(p.oopp, p.ulozeneOopp, pouzitaOopp, x, bunkyOopp)) {
            if (zapis(o, id, ulozeny->at(0), ulozeny->at(1)) == 1)
                continue;
        } else if (neuplny(bunkyOopp(x))) {
            continue;
        }
        zapis(o, id, bunka(x.oop), bunka(x.poskytnuto));
    }
    kdb::Statement u = db.prepare(
        QStringLiteral("INSERT OR IGNORE INTO dilci_ukoly (id_riziko, ukol, termin, zodpovida) VALUES (?, ?, ?, ?)"));
    std::vector<bool> pouzite(p.ukoly.size(), false);
    for (const Ukol& x : r.ukoly) {
        const auto termin = datumy::zkontroluj(orizni(x.termin));
        const QDate zobrazeny = termin ? *termin : QDate();
        if (const UlozenyRadek* ulozeny = ulozenyRadek(p.ukoly, p.ulozeneUkoly, pouzite, x, bunkyUkolu)) {
            if (zapis(u, id, ulozeny->at(0), ulozeny->at(1), ulozeny->at(2)) == 1)
                continue;
            const std::optional<QString>& t = ulozeny->at(1);
            if (t && !t->isEmpty() && !zobrazeny.isValid())
                return odmitnutyTermin(x, *t);
        } else if (neuplny(bunkyUkolu(x))) {
            continue;
        } else if (const auto t = ulozenyTermin(p, x.termin)) {
            if (zapis(u, id, bunka(x.ukol), *t, bunka(x.zodpovida)) == 1)
                continue;
            if (!zobrazeny.isValid())
                return odmitnutyTermin(x, *t);
        } else if (!zobrazeny.isValid()) {
            // Only a loaded row shows no date; a row the user made or changed has one.
            return Odmitnuti{ZPRAVA_DATA, Oprava::Ukoly};
        }
        zapis(u, id, bunka(x.ukol), zobrazeny, bunka(x.zodpovida));
    }
    return std::nullopt;
}

} // namespace

// The closing row of a deleted risk stays behind; a new risk must not take its id, or the
// closing formula of the old risk would show with the new one.
qint64 dalsiId(kdb::Database& db)
{
    // Read as a number: the text of a large id need not hold all its digits. Only numbers:
    // a text or a blob that another program stored as an id sorts above every number, and
    // no number the program gives can equal it.
    kdb::Statement s = db.prepare(QStringLiteral(
        "SELECT max(m) FROM (SELECT max(id_riziko) AS m FROM kalvem WHERE typeof(id_riziko) IN ('integer', 'real') "
        "UNION ALL SELECT max(id_riziko) FROM kalvem_uzavrene WHERE typeof(id_riziko) IN ('integer', 'real'))"));
    if (!s.next() || s.isNull(0))
        return 1;
    // Compared before it is converted: an id beyond the integer range (another program may
    // have stored 1e19) has no qint64.
    const double nejvetsi = std::trunc(s.real(0));
    if (!(nejvetsi < double(NEJVYSSI_ID)))
        return NEJVYSSI_ID + 1;
    if (nejvetsi < 1)
        return 1;
    return qint64(nejvetsi) + 1;
}

Vysledek uloz(kdb::Database& db, const Ulozeni& u, Komunikace& k)
{
    Vysledek v;
    v.rezim = u.kopie ? Rezim::Novy : u.rezim;
    const Rezim rezim = v.rezim;
    const Riziko& r = u.aktualni;
    if (rezim == Rezim::Zobrazit)
        return v;

    auto odmitni = [&](const QString& text, const QString& titulek, Ikona ikona, Oprava oprava, Pole pole) {
        k.zprava(text, titulek, ikona);
        v.oprava = oprava;
        v.pole = pole;
        return v;
    };

    for (const Povinne& p : POVINNE)
        if (orizni(r[p.pole]).isEmpty())
            return odmitni(u8(p.zprava), u8(p.titulek), Ikona::Vykricnik, Oprava::Vyplnit, p.pole);

    const bool zapisuje = rezim == Rezim::Novy || rezim == Rezim::Upravit;
    // A date left as loaded is kept as stored (zachovane()), so it is not checked: a stored
    // year before 1000 blocks no save.
    if (zapisuje)
        for (const DatumovePole& d : DATA)
            if (!datumy::zobrazenoZUlozeni(r[d.pole], u.puvodni[d.pole]) && !datumy::zkontroluj(orizni(r[d.pole])))
                return odmitni(ZPRAVA_DATA, TITULEK_DATA, Ikona::Vykricnik, Oprava::Opravit, d.pole);

    int chyba = 0;
    bool hlasiRelace = false;
    try {
        const kdb::PrikazZapisu prikaz;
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
            return odmitni(QStringLiteral("Toto riziko již existuje ! Změňte některou položku záložky Riziko."),
                           QStringLiteral("Riziko"), Ikona::Kriticka, Oprava::Zmenit, System);
        }

        if (rezim == Rezim::Upravit && nezmeneno(u, hodnota)) {
            v.konec = Vysledek::Nezmeneno;
            return v;
        }
        if (zapisuje && orizni(hodnota).isEmpty())
            hodnota = QStringLiteral("0");

        std::optional<Odmitnuti> odmitnuti;
        bool vycerpano = false;
        {
            kdb::Transaction tr(db);
            const qint64 id = rezim == Rezim::Novy ? dalsiId(db) : u.id;
            if (rezim == Rezim::Novy && id > NEJVYSSI_ID) {
                vycerpano = true;
            } else if (zapisRadek(db, rezim, id, u, hodnota) != 1) {
                if (rezim == Rezim::Novy)
                    odmitnuti = odmitnutyRadek(u, rezim);
            } else if (!(odmitnuti = zapisSeznamy(db, rezim, id, u))) {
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
        // A refusal has been rolled back with the transaction, and its message waits for
        // the write lock to be let go.
        if (vycerpano)
            return odmitni(ZPRAVA_VYCERPANA_ID, QStringLiteral("Riziko"), Ikona::Vykricnik, Oprava::Zadna, System);
        if (odmitnuti)
            return odmitni(odmitnuti->text, TITULEK_DATA, Ikona::Vykricnik, odmitnuti->oprava, odmitnuti->pole);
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
        hlasiRelace = e.jePoskozeny();
    }
    // Everything the save wrote has been rolled back.
    if (!hlasiRelace)
        k.zprava(textNezdaruZapisu(chyba), TITULEK_NEZDARU_ZAPISU, Ikona::Vykricnik);
    v.konec = Vysledek::Nezdar;
    return v;
}

} // namespace riziko
