#include "register/naplneni.h"

#include "core/prevody.h"
#include "db/database.h"

namespace prehled {

QString Data::text(qint64 radek, int sloupec) const
{
    const size_t n = sloupce.size();
    if (radek < 0 || radek >= pocet() || sloupec < 0 || size_t(sloupec) >= n)
        return {};
    const qsizetype* konce = m_konce.data() + size_t(radek) * n;
    const int od = sloupec == 0 ? 0 : konce[sloupec - 1];
    return m_texty[size_t(radek)].mid(od, konce[sloupec] - od);
}

qint64 Data::radekId(qint64 id) const
{
    for (size_t i = 0; i < m_id.size(); ++i) {
        if (m_id[i] == id)
            return qint64(i);
    }
    return -1;
}

Data nacti(kdb::Database& db, const std::vector<Sloupec>& sloupce, const filtr::Podminka& podminka,
           const QString& razeni, bool vzestupne)
{
    Data d;
    d.sloupce = sloupce;
    d.celkem = db.count(QStringLiteral("SELECT count(*) FROM kalvem"));

    // Column names come from the caption table only; a caption without a column reads NULL.
    std::vector<const Titulek*> druhy;
    QString sql = QStringLiteral("SELECT id_riziko, (") + filtr::sqlOtevrene() + QStringLiteral(")");
    for (const Sloupec& s : sloupce) {
        const Titulek* t = najdi(prevody::orizni(s.titulek));
        druhy.push_back(t);
        sql += QStringLiteral(", ") + (t ? QString::fromLatin1(t->sloupec) : QStringLiteral("NULL"));
    }
    sql += QStringLiteral(" FROM kalvem");
    if (!prevody::orizni(podminka.sql).isEmpty())
        sql += QStringLiteral(" WHERE ") + podminka.sql;
    const QString smer = vzestupne ? QString() : QStringLiteral(" DESC");
    const QString pole = poleRazeni(razeni);
    sql += QStringLiteral(" ORDER BY ") + pole + smer;
    if (pole != QLatin1String("id_riziko"))
        sql += QStringLiteral(", id_riziko") + smer; // equal values keep a stable order

    kdb::Statement s = db.prepare(sql);
    filtr::navaz(s, podminka.hodnoty);
    QString radek;
    while (s.next()) {
        d.m_id.push_back(s.integer(0));
        d.m_uzavreno.push_back(s.integer(1) == 0 ? 1 : 0);
        radek.clear();
        for (size_t c = 0; c < druhy.size(); ++c) {
            const int sl = int(c) + 2;
            const Titulek* t = druhy[c];
            if (t && !s.isNull(sl)) {
                switch (t->druh) {
                case Druh::Cislo:
                    radek += QLatin1String(t->sloupec) == QLatin1String("id_riziko")
                                 ? QString::number(s.integer(sl))
                                 : prevody::sCarkou(s.real(sl));
                    break;
                case Druh::Datum:
                    if (const QDate datum = s.date(sl); datum.isValid())
                        radek += prevody::datumNaObrazovku(datum);
                    break;
                case Druh::Legislativa:
                    radek += s.text(sl) == QLatin1String("a") ? QStringLiteral("ano") : QStringLiteral("ne");
                    break;
                default:
                    radek += prevody::orizni(s.text(sl));
                    break;
                }
            }
            d.m_konce.push_back(radek.size());
        }
        d.m_texty.push_back(radek);
    }
    return d;
}

QString textPoctu(qint64 celkem, qint64 filtr)
{
    if (celkem == filtr)
        return QStringLiteral("Počet záznamů : %1").arg(celkem);
    return QStringLiteral("Počet záznamů  ( celkem / filtr ) : %1 / %2").arg(celkem).arg(filtr);
}

} // namespace prehled
