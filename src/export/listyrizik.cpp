#include "export/listyrizik.h"

#include "core/prevody.h"

#include <QDate>

namespace listyrizik {

namespace {

// Numbers of the register are Singles: shown with the digits a Single holds.
double jakoSingle(double v) { return QString::number(v, 'g', 7).toDouble(); }

// "a" (exactly) is "ano", anything else "ne".
QString anoNe(const QString& v) { return v == QLatin1String("a") ? QStringLiteral("ano") : QStringLiteral("ne"); }

} // namespace

QString bezCr(QString t) { return t.remove(QLatin1Char('\r')); }

void pis(sesit::List& l, int radek, int sloupec, const QString& t) { l.text(radek - 1, sloupec, t); }

std::optional<QString> pisHodnotu(sesit::List& l, int radek, int sloupec, const kdb::Statement& s, int i,
                                  Druh druh)
{
    if (s.isNull(i)) {
        pis(l, radek, sloupec, MEZERA);
        return std::nullopt;
    }
    switch (druh) {
    case Druh::Cislo: {
        const double v = jakoSingle(s.real(i));
        l.cislo(radek - 1, sloupec, v);
        return QString::number(v);
    }
    case Druh::Id: {
        // The number as the engine holds it; one that no cell holds as itself (17 digits, an
        // infinity) as the text the register shows, so that no two risks share an id here.
        const double v = s.real(i);
        const QString t = prevody::idNaObrazovku(v);
        if (sesit::drziCislo(v))
            l.cislo(radek - 1, sloupec, v);
        else
            pis(l, radek, sloupec, t);
        return t;
    }
    case Druh::Datum: {
        const QDate d = s.date(i);
        if (d.isValid()) {
            l.datum(radek - 1, sloupec, d);
            return prevody::datumNaObrazovku(d);
        }
        break;
    }
    case Druh::Legislativa: {
        const QString t = anoNe(s.text(i));
        pis(l, radek, sloupec, t);
        return t;
    }
    default:
        break;
    }
    const QString t = bezCr(s.text(i));
    pis(l, radek, sloupec, t);
    return t;
}

Pozadavky::Pozadavky(kdb::Database& db)
    : m_s(db.prepare(QStringLiteral(
          "SELECT pozadavek1, pozadavek2, pozadavek3, pozadavek4 FROM pozadavky WHERE pozadavek_id = ?")))
{
}

std::optional<QString> Pozadavky::text(qint64 id, bool nullJakoMezera, bool* prvniNull)
{
    m_s.reset();
    m_s.bind(1, id);
    if (!m_s.next())
        return std::nullopt;
    QString t;
    for (int i = 0; i < 4; ++i)
        t += m_s.isNull(i) ? (nullJakoMezera ? MEZERA : QString()) : bezCr(m_s.text(i));
    if (prvniNull)
        *prvniNull = m_s.isNull(0);
    m_s.reset();
    return t;
}

void dopust(const Prubeh& p)
{
    if (p.dopust)
        p.dopust();
}
void popis(const Prubeh& p, const QString& t)
{
    if (p.popis)
        p.popis(t);
}
void hodnota(const Prubeh& p, int i)
{
    if (p.hodnota)
        p.hodnota(i);
}
void zapsano(const Prubeh& p, int n, int m)
{
    if (p.zapsano)
        p.zapsano(n, m);
}

void pripravList(sesit::List& l)
{
    using sesit::Svisle;
    using sesit::Vodorovne;
    using sesit::Zmena;
    for (int c = A; c <= D; ++c)
        l.sirkaSloupce(c, SIRKY_FORMATOVANE[c]);
    l.sirkaSloupce(E, l.sirkaSloupce(C) + l.sirkaSloupce(D));
    Zmena sloupecE;
    sloupecE.vodorovne = Vodorovne::Vlevo;
    sloupecE.svisle = Svisle::Nahore;
    sloupecE.zalomit = true;
    l.stylSloupce(E, sloupecE);
    Zmena e1;
    e1.velikost = 10;
    l.zmenStyl({0, E, 0, E}, e1);
    Zmena pas;
    pas.vodorovne = Vodorovne::Vlevo;
    pas.svisle = Svisle::Nahore;
    l.zmenStyl({0, A, 0, D}, pas);
    l.sluc({0, A, 0, D});
    l.vyber(0, 0);
}

void nevejdeSe(qint64 radku)
{
    if (radku > sesit::POCET_RADKU)
        throw sesit::Chyba(sesit::Chyba::Druh::Preteceni, QStringLiteral("%1 rows").arg(radku), radku);
}

} // namespace listyrizik
