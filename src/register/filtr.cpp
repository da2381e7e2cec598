#include "register/filtr.h"

#include "core/kontroladata.h"
#include "core/prevody.h"
#include "db/database.h"
#include "db/funkce.h"
#include "register/sloupce.h"

#include <QDate>
#include <QSet>

namespace filtr {

namespace {

using prevody::orizni;

// Bracket tokens and the number of brackets each stands for.
int pocetZavorek(const QString& token, QChar zavorka)
{
    const QString t = orizni(token);
    if (t.isEmpty())
        return 0;
    const QString jedna(zavorka);
    for (int n = 1; n <= 3; ++n) {
        QStringList z;
        for (int i = 0; i < n; ++i)
            z << jedna;
        if (t == z.join(QLatin1Char(' ')))
            return n;
    }
    return -1;
}

// The comparison operators the dialog offers, as SQL.
std::optional<QString> operatorSql(const QString& token)
{
    static const char* const povolene[] = {"=", "<", "<=", ">", ">=", "<>"};
    const QString t = orizni(token);
    for (const char* p : povolene) {
        if (t == QLatin1String(p))
            return QString::fromLatin1(p);
    }
    return std::nullopt;
}

std::optional<QString> spojkaSql(const QString& token)
{
    const QString t = orizni(token);
    if (t.isEmpty())
        return QString();
    if (t == QLatin1String("And"))
        return QStringLiteral("AND");
    if (t == QLatin1String("Or"))
        return QStringLiteral("OR");
    return std::nullopt;
}

// A date value as a date box takes it (datumy::zkontroluj()); no date is no value. A date
// of a year that nobody types is taken when a risk holds it: the value list offers every
// stored date, and the state string keeps the value picked from it.
std::optional<QDate> datum(kdb::Database& db, const char* sloupec, const QString& text)
{
    if (const auto d = datumy::zkontroluj(text))
        return d->isValid() ? d : std::nullopt;
    // No date (all pieces 0) was answered above: this is a date of another year, or none.
    const auto d = datumy::zobrazene(text);
    if (!d)
        return std::nullopt;
    kdb::Statement s = db.prepare(QStringLiteral("SELECT 1 FROM kalvem WHERE %1 = ? LIMIT 1").arg(QLatin1String(sloupec)));
    s.bind(1, *d);
    return s.next() ? d : std::nullopt;
}

// The date the description names: what the value text shows, of any year.
std::optional<QDate> popsaneDatum(const QString& text)
{
    const auto d = datumy::zobrazene(text);
    return d && d->isValid() ? d : std::nullopt;
}

// A number as the user types it or the value list shows it (prevody::cisloZObrazovky()).
std::optional<double> cislo(const QString& text)
{
    const auto d = prevody::cisloZObrazovky(text);
    // A number that no Single can hold (its rounding is an infinity) is no value of the field.
    if (!d || !kdb::jeSingle(*d))
        return std::nullopt;
    return d;
}

QString bezZnacky(QString hodnota)
{
    return hodnota.remove(ZRUSENY);
}

// One condition "column op value"; nullopt when the value does not fit the field.
std::optional<QString> podminka(kdb::Database& db, const prehled::Titulek& pole, const QString& op,
                                const QString& hodnota, QVariantList& hodnoty)
{
    const QString sloupec = QString::fromLatin1(pole.sloupec);
    auto prazdne = [&]() -> QString {
        if (op == QLatin1String("="))
            return sloupec + QStringLiteral(" IS NULL");
        if (op == QLatin1String("<>"))
            return sloupec + QStringLiteral(" IS NOT NULL");
        return sloupec + QLatin1Char(' ') + op + QStringLiteral(" NULL");
    };
    switch (pole.druh) {
    case prehled::Druh::Datum: {
        if (hodnota == NEVYPLNENO)
            return prazdne();
        const auto d = datum(db, pole.sloupec, hodnota);
        if (!d)
            return std::nullopt;
        hodnoty << *d;
        break;
    }
    case prehled::Druh::Cislo: {
        if (orizni(hodnota) == QLatin1String("null"))
            return prazdne();
        const auto c = cislo(hodnota);
        if (!c)
            return std::nullopt;
        hodnoty << *c;
        // The stored Single compares as the register shows it, the typed number as typed
        // (bound exactly, see navaz()): a value picked from the list finds the risks that show
        // it, also where the Single lies a little below or above it (0,1416667 is
        // 0.141666665673256), and a row showing 20,4 is below 20,40000001.
        return QStringLiteral("sedm_cifer(%1) %2 ?").arg(sloupec, op);
    }
    default:
        // An empty workplace is listed as "nevyplněno (zrušený)": it still means empty.
        if (orizni(bezZnacky(hodnota)) == NEVYPLNENO) {
            // An empty text is stored as NULL or as ''.
            if (op == QLatin1String("="))
                return QStringLiteral("(%1 IS NULL OR %1 = '')").arg(sloupec);
            if (op == QLatin1String("<>"))
                return QStringLiteral("(%1 IS NOT NULL AND %1 <> '')").arg(sloupec);
            return sloupec + QLatin1Char(' ') + op + QStringLiteral(" ''");
        }
        hodnoty << bezZnacky(hodnota);
        break;
    }
    return sloupec + QLatin1Char(' ') + op + QStringLiteral(" ?");
}

bool prazdny(const QString& s) { return orizni(s).isEmpty(); }

} // namespace

QString sqlOtevrene() { return QString::fromLatin1(kdb::OTEVRENE_RIZIKO); }
QString sqlUzavrene() { return QStringLiteral("opatreni_splneno IS NOT NULL OR program_splneno IS NOT NULL"); }

QStringList polePrehledu()
{
    QStringList p;
    for (const prehled::Titulek& t : prehled::titulky()) {
        if (QLatin1String(t.sloupec) != QLatin1String("id_riziko"))
            p << QString::fromUtf8(t.titulek);
    }
    return p;
}

bool poradiPlati(const Tokeny& t)
{
    for (int k = 1; k <= 4; ++k) {
        if (prazdny(t[token(k, Pole)]) && !prazdny(t[token(k + 1, Pole)]))
            return false;
        if (prazdny(t[token(k, Hodnota)]) && !prazdny(t[token(k + 1, Hodnota)]))
            return false;
    }
    for (int k = 1; k <= 5; ++k) {
        if (!prazdny(t[token(k, Pole)]) && prazdny(t[token(k, Hodnota)]))
            return false;
    }
    return true;
}

std::optional<Podminka> sestavPodminky(kdb::Database& db, const Tokeny& t)
{
    QStringList casti;
    Podminka p;
    int hloubka = 0;
    for (int k = 1; k <= 5; ++k) {
        const int leve = pocetZavorek(t[token(k, Leva)], QLatin1Char('('));
        const int prave = pocetZavorek(t[token(k, Prava)], QLatin1Char(')'));
        if (leve < 0 || prave < 0)
            return std::nullopt;
        for (int i = 0; i < leve; ++i)
            casti << QStringLiteral("(");
        hloubka += leve;

        const QString pole = orizni(t[token(k, Pole)]);
        if (pole.isEmpty()) {
            if (!prazdny(t[token(k, Porovnani)]) || !prazdny(t[token(k, Hodnota)]))
                return std::nullopt;
        } else {
            const prehled::Titulek* titulek = prehled::najdi(pole);
            const auto op = operatorSql(t[token(k, Porovnani)]);
            if (!titulek || QLatin1String(titulek->sloupec) == QLatin1String("id_riziko") || !op)
                return std::nullopt;
            const auto c = podminka(db, *titulek, *op, t[token(k, Hodnota)], p.hodnoty);
            if (!c)
                return std::nullopt;
            casti << *c;
        }

        for (int i = 0; i < prave; ++i)
            casti << QStringLiteral(")");
        hloubka -= prave;
        if (hloubka < 0)
            return std::nullopt;
        if (k < 5) {
            const auto s = spojkaSql(t[token(k, Spojka)]);
            if (!s)
                return std::nullopt;
            if (!s->isEmpty())
                casti << *s;
        }
    }
    if (hloubka != 0)
        return std::nullopt;
    p.sql = casti.join(QLatin1Char(' '));
    if (p.sql.isEmpty())
        return p;
    // The engine judges what is left: a missing connector, a connector with nothing after it.
    try {
        db.prepare(QStringLiteral("SELECT 1 FROM kalvem WHERE ") + p.sql);
    } catch (const kdb::DbError&) {
        return std::nullopt;
    }
    return p;
}

QString popisPodminek(const Tokeny& t)
{
    QString text;
    for (int n = 0; n < POCET_TOKENU; ++n) {
        QString s = t[size_t(n)];
        const int cast = n % 6;
        const int k = n / 6 + 1;
        if (cast == Pole) {
            if (const prehled::Titulek* titulek = prehled::najdi(orizni(s)))
                s = QString::fromLatin1(titulek->sloupec);
        } else if (cast == Hodnota) {
            const QString pole = t[token(k, Pole)];
            const prehled::Titulek* titulek = prehled::najdi(orizni(pole));
            if (pole.isEmpty() || (titulek && titulek->druh == prehled::Druh::Cislo)) {
                // shown as typed
            } else if (titulek && titulek->druh == prehled::Druh::Datum) {
                if (s == NEVYPLNENO)
                    s = QStringLiteral("null");
                else if (const auto d = popsaneDatum(s))
                    s = d->toString(QStringLiteral("#dd/MM/yyyy#"));
            } else if (orizni(bezZnacky(s)) == NEVYPLNENO) {
                s = QStringLiteral("''");
            } else {
                s = QLatin1Char('\'') + s + QLatin1Char('\'');
            }
        }
        text += QLatin1Char(' ') + s;
    }
    return orizni(text.remove(ZRUSENY));
}

std::optional<Vysledek> pouzij(kdb::Database& db, const Tokeny& t, bool pouzeOtevrene, bool pouzeUzavrene)
{
    if (!poradiPlati(t))
        return std::nullopt;
    auto p = sestavPodminky(db, t);
    if (!p)
        return std::nullopt;
    Vysledek v;
    v.podminky = p->sql.isEmpty() ? QString() : popisPodminek(t);
    v.stav = stavovyRetezec(t);
    auto omez = [&](const QString& nazev, const QString& sql) {
        if (p->sql.isEmpty()) {
            v.popis = nazev;
            v.podminka.sql = sql;
        } else {
            v.popis = nazev + QStringLiteral(" a zároveň ...\r\n") + v.podminky;
            v.podminka.sql = QStringLiteral("(") + p->sql + QStringLiteral(") AND (") + sql + QStringLiteral(")");
            v.podminka.hodnoty = p->hodnoty;
        }
    };
    if (pouzeOtevrene)
        omez(POUZE_OTEVRENE, sqlOtevrene());
    else if (pouzeUzavrene)
        omez(POUZE_UZAVRENE, sqlUzavrene());
    else {
        v.popis = v.podminky;
        v.podminka = *p;
    }
    return v;
}

QString stavovyRetezec(const Tokeny& t)
{
    QString s;
    for (const QString& token : t)
        s += orizni(token) + QLatin1Char('#');
    return s;
}

int nactiStav(const QString& stav, Tokeny& t)
{
    QString zbytek = orizni(stav).isEmpty() ? QString(POCET_TOKENU, QLatin1Char('#')) : stav;
    int chybi = 0;
    for (QString& token : t) {
        const qsizetype k = zbytek.indexOf(QLatin1Char('#'));
        if (k < 0) {
            ++chybi;
            continue;
        }
        token = zbytek.left(k);
        zbytek = zbytek.mid(k + 1);
    }
    return chybi;
}

void navaz(kdb::Statement& s, const QVariantList& hodnoty, int od)
{
    int i = od;
    for (const QVariant& v : hodnoty) {
        if (v.isNull())
            s.bind(i, kdb::null);
        else if (v.typeId() == QMetaType::QDate)
            s.bind(i, v.toDate());
        else if (v.typeId() == QMetaType::Double)
            s.bindPresne(i, v.toDouble()); // a typed number, not rounded to a Single
        else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            s.bind(i, v.toLongLong());
        else
            s.bind(i, v.toString());
        ++i;
    }
}

QStringList hodnotyPole(kdb::Database& db, const QString& pole)
{
    QStringList seznam;
    const prehled::Titulek* titulek = prehled::najdi(orizni(pole));
    if (!titulek)
        return seznam;
    const QString sloupec = QString::fromLatin1(titulek->sloupec);
    kdb::Statement s =
        db.prepare(QStringLiteral("SELECT DISTINCT %1 FROM kalvem ORDER BY %1").arg(sloupec));
    // Values that read alike (NULL and '' both as "nevyplněno", two Singles with the same 7
    // digits) are one item: picking either gives the same condition.
    QSet<QString> uvedene;
    while (s.next()) {
        QString polozka;
        if (titulek->druh == prehled::Druh::Datum)
            polozka = s.isNull(0) ? NEVYPLNENO : prevody::datumNaObrazovku(s.date(0));
        else if (titulek->druh == prehled::Druh::Cislo)
            polozka = s.isNull(0) ? QStringLiteral("null") : prevody::singleNaObrazovku(s.real(0));
        else
            polozka = orizni(s.text(0));
        if (polozka.isEmpty())
            polozka = NEVYPLNENO;
        if (titulek->druh == prehled::Druh::Pracoviste) {
            // Asked once per listed workplace: the statement is kept by the connection.
            auto system = db.cached(QStringLiteral("SELECT system FROM systemy WHERE system = ?"));
            system->bindAll(polozka);
            if (!system->next() || system->isNull(0))
                polozka += ZRUSENY;
        }
        if (!uvedene.contains(polozka)) {
            uvedene.insert(polozka);
            seznam << polozka;
        }
    }
    return seznam;
}

} // namespace filtr
