#include "db/zpravy.h"

#include "db/database.h"
#include "db/denik.h"
#include "db/hlidac.h"
#include "db/sqlite.h"

namespace kdb::zpravy {

QString poskozena(const QString& cesta)
{
    return QStringLiteral("Databáze '%1' je poškozená ! Obnovte ji ze zálohy.").arg(cesta) + nezapsanaZnacka(cesta);
}

QString neuplnyDenik(const QString& cesta)
{
    // Once the journal has been moved away, what is left to do is the restore. The journal
    // is looked up by the engine's bytes of its name, which need not be UTF-8.
    const QString cestaEnginu = hlidac::cestaEnginu(cesta);
    if (denik::identitaDeniku(cestaEnginu).isEmpty())
        return poskozena(cesta);
    const QString denik = denik::cestaDeniku(cestaEnginu);
    // Not every journal refused is cut: one may end with the name of another file.
    const QString jaky = denik::precti(cestaEnginu) == denik::Stav::SuperDenik
                             ? QStringLiteral("končí jako deník transakce více souborů, jakou tento program nezapisuje,")
                             : QStringLiteral("je neúplný");
    return QStringLiteral("Databáze '%1' je poškozená ! Deník '%2', který u ní zůstal po havárii, %3 a rozepsané "
                          "změny podle něj nelze vrátit. Obnovte databázi ze zálohy a deník přesuňte jinam (nesmí "
                          "zůstat u obnovené databáze).")
               .arg(cesta, denik, jaky) +
           nezapsanaZnacka(cesta);
}

QString nezapsanaZnacka(const QString& cesta)
{
    // The mark lies beside the file the engine opens, by the engine's bytes of its name.
    const QString cestaEnginu = hlidac::cestaEnginu(cesta);
    const denik::StavZnacky z = denik::znacka(cestaEnginu);
    const QString znacka = denik::cestaZnacky(cestaEnginu);
    if (z.druh == denik::Znacka::Necitelna)
        return QStringLiteral(" Na místě značky '%1' je něco, co program nemůže přečíst ani nahradit: databáze zůstane "
                              "odmítnuta, dokud to po obnovení databáze neodstraníte.")
            .arg(znacka);
    if (!z.zaznamenava())
        return QStringLiteral(" Značku '%1' nelze zapsat, a proto program databázi při dalším otevření odmítnout "
                              "nemusí: obnovte ji ze zálohy dříve, než ji znovu otevřete.")
            .arg(znacka);
    return QString();
}

QString pouzivana()
{
    return QStringLiteral(
        "Databáze je používána ještě jiným uživatelem, nebo nemáte potřebná oprávnění pro tuto operaci !");
}

QString chranenyProtiZapisu(const QString& cesta)
{
    return QStringLiteral("Soubor '%1' je chráněn proti zápisu.").arg(cesta);
}

QString neniSoubor(const QString& cesta)
{
    return QStringLiteral("'%1' není soubor.").arg(cesta);
}

QString pridruzeny(const QString& cesta)
{
    return QStringLiteral("'%1' je jméno pomocného souboru databáze, který program sám maže a přepisuje. Zvolte jiné "
                          "jméno.")
        .arg(cesta);
}

QString plnyDisk(const QString& soubor)
{
    return QStringLiteral("Na disku není dost místa pro soubor '%1'.").arg(soubor);
}

bool jePlnyDisk(const DbError& e)
{
    return (e.kod() & 0xff) == SQLITE_FULL;
}

bool hlasiKonecRelace(const DbError& e)
{
    return e.soubor() == DbError::Soubor::NeuplnyDenik || e.soubor() == DbError::Soubor::Poskozeny;
}

QString text(const DbError& e, const QString& soubor)
{
    switch (e.soubor()) {
    case DbError::Soubor::Poskozeny:
        return poskozena(soubor);
    case DbError::Soubor::NeuplnyDenik:
        return neuplnyDenik(soubor);
    case DbError::Soubor::Pouzivany:
        return pouzivana();
    case DbError::Soubor::ChranenyProtiZapisu:
        return chranenyProtiZapisu(soubor);
    case DbError::Soubor::NeniSoubor:
        return neniSoubor(soubor);
    case DbError::Soubor::Pridruzeny:
        return pridruzeny(soubor);
    case DbError::Soubor::Zadny:
        break;
    }
    if (jePlnyDisk(e))
        return plnyDisk(soubor);
    if ((e.kod() & 0xff) == SQLITE_CANTOPEN)
        return QStringLiteral("Soubor '%1' nelze vytvořit ani otevřít.").arg(soubor);
    return QString();
}

} // namespace kdb::zpravy
