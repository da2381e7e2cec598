#include "regulations/pozadavky.h"

#include "core/nezdarzapisu.h"
#include "core/prevody.h"
#include "db/database.h"

namespace pozadavky {

namespace {

using prevody::orizni;

const QString TITULEK = QStringLiteral("Požadavek");

QString textChyby(const char* zacatek, int kod)
{
    return QString::fromUtf8(zacatek) + QString::number(kod) + QStringLiteral(". Kontaktujte administrátora úlohy !");
}

Casti orizniCasti(const Casti& c)
{
    Casti o;
    for (int i = 0; i < POCET_CASTI; ++i)
        o[size_t(i)] = orizni(c[size_t(i)]);
    return o;
}

bool prazdne(const Casti& c)
{
    for (const QString& s : c) {
        if (!orizni(s).isEmpty())
            return false;
    }
    return true;
}

// Another requirement holds the same text: its four pieces, each without the blanks at
// its end, joined and read as the editor shows them (so a text stored with LF or CR LF
// is the same text), letter case compared as the database compares text.
bool existuje(kdb::Database& db, const Casti& c, qint64 krome)
{
    const auto text = [](const char* a, const char* b, const char* c, const char* d) {
        return kdb::jakoVPoli(QStringLiteral("rtrim(%1, ' ') || rtrim(%2, ' ') || rtrim(%3, ' ') || rtrim(%4, ' ')")
                                  .arg(QLatin1String(a), QLatin1String(b), QLatin1String(c), QLatin1String(d)));
    };
    kdb::Statement s =
        db.prepare(QStringLiteral("SELECT 1 FROM pozadavky WHERE %1 = %2 COLLATE CZ AND pozadavek_id <> ? LIMIT 1")
                       .arg(text("pozadavek1", "pozadavek2", "pozadavek3", "pozadavek4"), text("?", "?", "?", "?")));
    s.bindAll(c[0], c[1], c[2], c[3], krome);
    return s.next();
}

// The pieces of a requirement as stored; nullopt when there is none of that id.
std::optional<Casti> ulozeneCasti(kdb::Database& db, qint64 id)
{
    kdb::Statement s = db.prepare(
        QStringLiteral("SELECT pozadavek1, pozadavek2, pozadavek3, pozadavek4 FROM pozadavky WHERE pozadavek_id = ?"));
    s.bind(1, id);
    if (!s.next())
        return std::nullopt;
    return Casti{s.text(0), s.text(1), s.text(2), s.text(3)};
}

// The links of a requirement become the grid's rows; rows without a regulation are
// skipped, and a regulation listed twice is linked once.
void prepisOdkazy(kdb::Database& db, qint64 id, const QStringList& odkazy)
{
    db.execute(QStringLiteral("DELETE FROM pozadavky_predpisy WHERE pozadavek_id = ?"), id);
    kdb::Statement s =
        db.prepare(QStringLiteral("INSERT OR IGNORE INTO pozadavky_predpisy (pozadavek_id, predpis_id) VALUES (?, ?)"));
    for (const QString& o : odkazy) {
        bool ok = false;
        const qint64 predpis = orizni(o).toLongLong(&ok);
        if (!ok)
            continue;
        s.reset();
        s.bindAll(id, predpis);
        s.execute();
    }
}

} // namespace

int delka(const QString& text)
{
    return int(text.toUcs4().size());
}

Casti rozdel(const QString& text)
{
    const QList<uint> znaky = text.toUcs4();
    Casti c;
    for (int i = 0; i < POCET_CASTI; ++i) {
        const qsizetype od = qsizetype(i) * DELKA_CASTI;
        if (od < znaky.size()) {
            const qsizetype n = std::min<qsizetype>(DELKA_CASTI, znaky.size() - od);
            c[size_t(i)] = QString::fromUcs4(reinterpret_cast<const char32_t*>(znaky.constData() + od), n);
        }
    }
    return c;
}

QString spoj(const Casti& casti)
{
    QString t;
    for (const QString& c : casti)
        t += c;
    return orizni(t);
}

QString naUlozeni(const QString& textEditoru)
{
    return prevody::ulozenyText(textEditoru.normalized(QString::NormalizationForm_C));
}

QString naObrazovku(const QString& ulozeny)
{
    return prevody::jakoVPoli(ulozeny);
}

std::vector<qint64> seznam(kdb::Database& db)
{
    kdb::Statement s = db.prepare(QStringLiteral("SELECT pozadavek_id FROM pozadavky ORDER BY pozadavek1, pozadavek_id"));
    std::vector<qint64> v;
    while (s.next())
        v.push_back(s.integer(0));
    return v;
}

std::optional<QString> text(kdb::Database& db, qint64 id)
{
    const std::optional<Casti> c = ulozeneCasti(db, id);
    return c ? std::optional<QString>(spoj(*c)) : std::nullopt;
}

qint64 pocetOtevrenychRizik(kdb::Database& db, qint64 id)
{
    return db.count(QStringLiteral("SELECT count(*) FROM kalvem WHERE pozadavek_id = ? AND ") +
                        QString::fromLatin1(kdb::OTEVRENE_RIZIKO),
                    id);
}

qint64 pocetUzavrenychRizik(kdb::Database& db, qint64 id)
{
    return db.count(QStringLiteral("SELECT count(*) FROM kalvem WHERE pozadavek_id = ? AND NOT (") +
                        QString::fromLatin1(kdb::OTEVRENE_RIZIKO) + QLatin1Char(')'),
                    id);
}

Vysledek ulozUpravu(kdb::Database& db, qint64 id, const QString& text, const Casti& puvodni, const QStringList& odkazy,
                    Komunikace& k)
{
    Casti casti = rozdel(text);
    Vysledek v;
    // The requirement of a risk must not lose its text.
    if (prazdne(casti)) {
        k.zprava(QStringLiteral("Požadavek musí být vyplněn!!!"), TITULEK, Ikona::Kriticka);
        v.fokusText = true;
        return v;
    }
    int kod = 0;
    bool hlasiRelace = false;
    try {
        const kdb::PrikazZapisu prikaz;
        if (casti != puvodni) {
            if (pocetUzavrenychRizik(db, id) != 0) {
                k.zprava(QStringLiteral("Tento požadavek nelze upravovat (je zavedena v uzavřených položkách rizik) !!! "),
                         TITULEK, Ikona::Vykricnik);
                return v;
            }
            if (pocetOtevrenychRizik(db, id) != 0 &&
                !k.otazka(QStringLiteral("Pozor, tento požadavek je používán v neuzavřených rizikách !!! Pokud budete se "
                                         "změnou souhlasit, bude provedena ve všech neuzavřených položkách rizik.)"),
                          TITULEK, Ikona::Vykricnik))
                return v;
            if (existuje(db, casti, id)) {
                k.zprava(QStringLiteral("Tento požadavek již existuje"), TITULEK, Ikona::Vykricnik);
                v.fokusText = true;
                return v;
            }
        }
        // A text the user did not touch is written back as stored, its line breaks and the
        // cut of its pieces as they were.
        if (const std::optional<Casti> ulozene = ulozeneCasti(db, id);
            ulozene && prevody::stejnyText(spoj(*ulozene), spoj(casti)))
            casti = *ulozene;
        v.prohlizeni = true;
        v.zobrazit = id;
        kdb::Transaction t(db);
        if (db.execute(QStringLiteral("UPDATE pozadavky SET pozadavek1 = ?, pozadavek2 = ?, pozadavek3 = ?, "
                                      "pozadavek4 = ? WHERE pozadavek_id = ?"),
                       casti[0], casti[1], casti[2], casti[3], id) >= 1) {
            prepisOdkazy(db, id, odkazy);
            t.commit();
            v.zapsano = true;
            return v;
        }
    } catch (const kdb::DbError& e) {
        kod = e.kod();
        hlasiRelace = e.jePoskozeny();
    }
    v.prohlizeni = true;
    v.zobrazit = id;
    if (!hlasiRelace)
        k.zprava(textChyby("Požadavek nebyl upraven z důvodu chyby: ", kod), TITULEK_NEZDARU_ZAPISU, Ikona::Vykricnik);
    return v;
}

Vysledek ulozNovy(kdb::Database& db, const QString& text, const QStringList& odkazy, qint64 predchozi, Komunikace& k)
{
    const Casti casti = orizniCasti(rozdel(text));
    Vysledek v;
    int kod = 0;
    bool hlasiRelace = false;
    try {
        const kdb::PrikazZapisu prikaz;
        if (existuje(db, casti, 0)) {
            k.zprava(QStringLiteral("Tento požadavek již existuje"), TITULEK, Ikona::Vykricnik);
            v.fokusText = true;
            return v;
        }
        const std::optional<qint64> id = predpisy::najdiVolneId(db, predpisy::Ciselna::Pozadavky);
        if (!id) {
            k.zprava(ZADNE_VOLNE_ID, TITULEK, Ikona::Vykricnik);
            v.fokusText = true;
            return v;
        }
        if (prazdne(casti)) {
            k.zprava(QStringLiteral("Požadavek musí být vyplněn!!!"), TITULEK, Ikona::Kriticka);
            v.fokusText = true;
            return v;
        }
        kdb::Transaction t(db);
        if (db.execute(QStringLiteral("INSERT INTO pozadavky (pozadavek_id, pozadavek1, pozadavek2, pozadavek3, "
                                      "pozadavek4) VALUES (?, ?, ?, ?, ?)"),
                       *id, casti[0], casti[1], casti[2], casti[3]) == 1) {
            // Links left by a deleted requirement of the same id are not this one's.
            prepisOdkazy(db, *id, odkazy);
            t.commit();
            v.prohlizeni = true;
            v.zobrazit = *id;
            v.zapsano = true;
            return v;
        }
    } catch (const kdb::DbError& e) {
        kod = e.kod();
        hlasiRelace = e.jePoskozeny();
    }
    if (!hlasiRelace)
        k.zprava(textNezdaruZapisu(kod), TITULEK_NEZDARU_ZAPISU, Ikona::Vykricnik);
    v.prohlizeni = true;
    v.zobrazit = predchozi;
    return v;
}

qint64 soused(const std::vector<qint64>& seznamPozadavku, int pozice)
{
    const int n = int(seznamPozadavku.size());
    if (n <= 1)
        return 0;
    const int p = pozice >= n ? n - 1 : pozice + 1;
    if (p < 1 || p > n)
        return 0;
    return seznamPozadavku[size_t(p - 1)];
}

Vysledek vymaz(kdb::Database& db, const std::vector<qint64>& seznamPozadavku, int pozice, Komunikace& k)
{
    Vysledek v;
    if (pozice < 1 || pozice > int(seznamPozadavku.size()))
        return v;
    const qint64 id = seznamPozadavku[size_t(pozice - 1)];
    int kod = 0;
    bool hlasiRelace = false;
    try {
        const kdb::PrikazZapisu prikaz;
        if (pocetOtevrenychRizik(db, id) != 0) {
            k.zprava(QStringLiteral("Tento požadavek nelze smazat (je zavedena v odpovídajících položkách rizik) !!! "),
                     TITULEK, Ikona::Vykricnik);
            return v;
        }
        if (!k.otazka(QStringLiteral("Opravdu chcete vymazat tento požadavek? "), TITULEK, Ikona::Otaznik))
            return v;
        v.prohlizeni = true;
        v.zobrazit = soused(seznamPozadavku, pozice);
        kdb::Transaction t(db);
        if (db.execute(QStringLiteral("DELETE FROM pozadavky WHERE pozadavek_id = ?"), id) >= 1) {
            db.execute(QStringLiteral("DELETE FROM pozadavky_predpisy WHERE pozadavek_id = ?"), id);
            t.commit();
            v.zapsano = true;
            return v;
        }
    } catch (const kdb::DbError& e) {
        kod = e.kod();
        hlasiRelace = e.jePoskozeny();
    }
    v.prohlizeni = true;
    v.zobrazit = soused(seznamPozadavku, pozice);
    if (!hlasiRelace)
        k.zprava(textChyby("Požadavek nebyl vymazán z důvodu chyby: ", kod), TITULEK_NEZDARU_ZAPISU, Ikona::Vykricnik);
    return v;
}

} // namespace pozadavky
