#include "risk/prehledukolu.h"

#include "core/prevody.h"
#include "db/database.h"

namespace prehledukolu {

namespace {

// The SQL text of the order is taken from here, never from input.
constexpr const char* POLE_TRIDENI[] = {"termin", "zodpovida", "ukol"};

} // namespace

bool jePoleTrideni(const QString& pole)
{
    for (const char* p : POLE_TRIDENI) {
        if (pole == QLatin1String(p))
            return true;
    }
    return false;
}

std::vector<QStringList> nacti(kdb::Database& db, const QString& trideniDle, bool vzestupne)
{
    QString pole = QString::fromLatin1(POLE_TRIDENI[0]);
    for (const char* p : POLE_TRIDENI) {
        if (trideniDle == QLatin1String(p))
            pole = QString::fromLatin1(p);
    }
    const QString smer = vzestupne ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // Deadlines are ISO dates, so their text order is their date order.
    kdb::Statement s = db.prepare(
        QStringLiteral("SELECT id_riziko, termin, zodpovida, ukol FROM dilci_ukoly ORDER BY %1%2, rowid%2")
            .arg(pole, smer));
    std::vector<QStringList> radky;
    while (s.next()) {
        const QDate termin = s.date(1);
        // The owning risk's id as the register shows it, so that it reads back as that id.
        radky.push_back({s.isNull(0) ? QString() : prevody::idNaObrazovku(s.real(0)),
                         termin.isValid() ? prevody::datumNaObrazovku(termin) : QString(),
                         prevody::orizni(s.text(2)), prevody::orizni(s.text(3))});
    }
    return radky;
}

QString klic(const QStringList& radek)
{
    return radek.join(QString());
}

std::optional<PoleRizika> nactiRiziko(kdb::Database& db, const QString& idRiziko)
{
    const std::optional<double> id = prevody::idZObrazovky(idRiziko);
    if (!id)
        return std::nullopt;
    QString sloupce;
    for (const char* p : POLE_RIZIKA)
        sloupce += (sloupce.isEmpty() ? QString() : QStringLiteral(", ")) + QLatin1String(p);
    kdb::Statement s = db.prepare(QStringLiteral("SELECT %1 FROM kalvem WHERE id_riziko = ?").arg(sloupce));
    s.bindPresne(1, *id);
    if (!s.next())
        return std::nullopt;
    PoleRizika r;
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = prevody::orizni(s.text(int(i)));
    return r;
}

} // namespace prehledukolu
