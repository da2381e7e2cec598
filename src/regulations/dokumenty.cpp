#include "regulations/dokumenty.h"

#include "core/prevody.h"
#include "db/database.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace dokumenty {

namespace {

constexpr const char* KONCOVKY[] = {".rtf", ".doc", ".xls", ".pdf"};

} // namespace

QStringList nacti(kdb::Database& db, qint64 idPredpisu)
{
    kdb::Statement s = db.prepare(QStringLiteral("SELECT soubor FROM dokumenty WHERE predpis_id = ? ORDER BY rowid"));
    s.bind(1, idPredpisu);
    QStringList v;
    while (s.next())
        v << s.text(0);
    return v;
}

void vymaz(kdb::Database& db, qint64 idPredpisu)
{
    db.execute(QStringLiteral("DELETE FROM dokumenty WHERE predpis_id = ?"), idPredpisu);
}

bool zapis(kdb::Database& db, qint64 idPredpisu, const QStringList& seznam)
{
    vymaz(db, idPredpisu);
    kdb::Statement s = db.prepare(QStringLiteral("INSERT INTO dokumenty (predpis_id, soubor) VALUES (?, ?)"));
    for (const QString& nazev : seznam) {
        s.reset();
        s.bindAll(idPredpisu, prevody::orizni(nazev));
        if (s.execute() != 1)
            return false;
    }
    return true;
}

QStringList souboryVeSlozce(const QString& slozka)
{
    if (slozka.isEmpty())
        return {};
    QDir d(slozka);
    if (!d.exists())
        return {};
    QStringList filtry;
    for (const char* k : KONCOVKY)
        filtry << QLatin1Char('*') + QString::fromLatin1(k);
    d.setNameFilters(filtry);
    d.setFilter(QDir::Files); // name filters without CaseSensitive ignore letter case
    QStringList v = d.entryList();
    QCollator c(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    std::sort(v.begin(), v.end(), [&c](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
    return v;
}

bool jeHolyNazev(const QString& nazev)
{
    return !nazev.isEmpty() && nazev != QLatin1String(".") && nazev != QLatin1String("..") &&
           !nazev.contains(QLatin1Char('/')) && !nazev.contains(QLatin1Char('\\')) && !nazev.contains(QChar(0));
}

Umisteni najdi(const QString& slozka, const QString& nazev)
{
    if (!jeHolyNazev(nazev) || slozka.isEmpty())
        return {Stav::Odmitnut, {}};
    const QString koren = QFileInfo(slozka).canonicalFilePath();
    if (koren.isEmpty())
        return {Stav::Nenalezen, {}};
    const QFileInfo f(QDir(koren).filePath(nazev));
    if (!f.exists())
        return {Stav::Nenalezen, {}};
    const QString cesta = f.canonicalFilePath();
    const QString predpona = koren.endsWith(QLatin1Char('/')) ? koren : koren + QLatin1Char('/');
    if (cesta.isEmpty() || !cesta.startsWith(predpona))
        return {Stav::Odmitnut, {}};
    if (!QFileInfo(cesta).isFile())
        return {Stav::Nenalezen, {}};
    return {Stav::Nalezen, cesta};
}

bool maProhlizec(const QString& nazev)
{
    const QString konec = nazev.right(4);
    for (const char* k : KONCOVKY) {
        if (konec == QLatin1String(k))
            return true;
    }
    return false;
}

} // namespace dokumenty
