#include "db/ochrana/vytvoreni.h"

#include "core/heslo.h"
#include "core/nastaveni.h"
#include "db/database.h"
#include "db/schema.h"
#include "db/sqlite.h"
#include "db/ochrana/nahrada.h"

#include "verze.h"

namespace kdb {

void zalozSchema(Database& db)
{
    for (const Tabulka& t : schema())
        db.exec(createTableSql(t));
    zalozIndexy(db);
}

QString hesloNovehoSpravce()
{
    return nastaveni::otevri()->value(QStringLiteral("Volby/heslonovehospravce"), QStringLiteral("a")).toString();
}

namespace {

void zapisPocatecniRadky(Database& db, const QString& hesloSpravce)
{
    const QString nastaveni = QStringLiteral(
        "INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1, hodnota2, hodnota3) "
        "VALUES (?, ?, ?, ?, '', '')");
    int zapsano = 0;
    zapsano += db.execute(nastaveni, "administrator", "kalvem", "verze", QString::number(kalvem::VERZE_MINOR));
    zapsano += db.execute(nastaveni, "administrator", "kalvemgrd", "default", QString::fromUtf8(VYCHOZI_ROZLOZENI));
    zapsano += db.execute(QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES (?, ?, ?)"),
                          "Administrator", heslo::zahesuj(hesloSpravce), "admin");
    zapsano += db.execute(QStringLiteral("INSERT INTO skupiny (skupina, prava) VALUES (?, ?)"), "admin",
                          QString(51, QLatin1Char('1')));
    if (zapsano != 4)
        throw DbError(SQLITE_CONSTRAINT, QStringLiteral("an initial row was refused"));
}

} // namespace

void vytvorDatabazi(const QString& cesta, const QString& klic, const QString& hesloSpravce)
{
    if (klic.isEmpty())
        throw DbError(SQLITE_MISUSE, QStringLiteral("a database is never made without a key"));
    // An existing file at `cesta` stays locked from the check until the new one has
    // taken its place: no copy of the program can open it meanwhile and go on writing
    // into a file that is then replaced.
    // Other users of the group may work on the same file.
    Nahrada nahrada(cesta, 0660);
    {
        auto db = Database::open(nahrada.docasny(), klic, Database::Rezim::Nova);
        Transaction t(*db);
        zalozSchema(*db);
        zapisPocatecniRadky(*db, hesloSpravce);
        t.commit();
    }
    nahrada.nahrad();
}

} // namespace kdb
