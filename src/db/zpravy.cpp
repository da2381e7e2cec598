/*
 * Builds the Czech texts shown to the user about a database file that was refused, is in use, or
 * could not be written. Each public function turns the user's path into the engine's path with
 * hlidac::cestaEnginu(). It then asks denik for the journal, WAL and mark paths and for what
 * stands there, so each message names the real places. text() picks a message by the DbError's
 * kind and, for errors of no kind, by the engine's result code. The damage messages end with
 * vetaZnacky()'s sentence about the mark.
 */
#include "db/zpravy.h"

#include "db/database.h"
#include "db/denik.h"
#include "db/hlidac.h"
#include "db/sqlite.h"

#include <cerrno>

namespace kdb::zpravy {

namespace {

// What stands in a mark's place, as the user is told it, and the word that stands for it.
struct Nazev {
    QString co;
    QString zajmeno;
};

// Gives a noun phrase and the pronoun that agrees with it ("ji" for feminine nouns, "jej"
// otherwise). The pronoun goes into the "remove %4" part of the texts that use it.
Nazev nazev(denik::Cizost cizost)
{
    switch (cizost) {
    case denik::Cizost::Slozka:
        return {QStringLiteral("složka"), QStringLiteral("ji")};
    case denik::Cizost::Odkaz:
        return {QStringLiteral("symbolický odkaz"), QStringLiteral("jej")};
    case denik::Cizost::Roura:
        return {QStringLiteral("pojmenovaná roura"), QStringLiteral("ji")};
    case denik::Cizost::Soket:
        return {QStringLiteral("soket"), QStringLiteral("jej")};
    case denik::Cizost::Zarizeni:
        return {QStringLiteral("soubor zařízení"), QStringLiteral("jej")};
    case denik::Cizost::NecitelnySoubor:
        return {QStringLiteral("soubor, který nelze přečíst"), QStringLiteral("jej")};
    case denik::Cizost::DalsiJmeno:
        return {QStringLiteral("soubor, který má ještě jiné jméno"), QStringLiteral("jej")};
    case denik::Cizost::Soubor:
        return {QStringLiteral("soubor"), QStringLiteral("jej")};
    // Zadna falls through to the generic phrase: the thing was found earlier but is no longer
    // there.
    case denik::Cizost::Zadna:
        break;
    }
    // Gone since it was met.
    return {QStringLiteral("něco, co není značkou"), QStringLiteral("to")};
}

// vetaOZnacce() of the file whose engine's path is `cestaEnginu`: the mark lies beside it, by
// the engine's bytes of its name.
QString vetaZnacky(const QString& cestaEnginu)
{
    // The mark's state and path are both read from the engine's path, so a non-UTF-8 name finds
    // the same mark that the engine's side wrote.
    const denik::StavZnacky z = denik::znacka(cestaEnginu);
    const QString znacka = denik::cestaZnacky(cestaEnginu);
    // Something unreadable stands in the mark's place. The user must remove it after the restore,
    // or the database will go on being refused.
    if (z.druh == denik::Znacka::Necitelna) {
        const Nazev n = nazev(z.cizost);
        return QStringLiteral(" Na místě značky '%1' je %2: databáze zůstane odmítnuta, dokud %3 po obnovení databáze "
                              "neodstraníte.")
            .arg(znacka, n.co, n.zajmeno);
    }
    // The mark cannot record the refusal, so a later opening may accept the damaged file. The user
    // is told to restore it before opening it again.
    if (!z.zaznamenava())
        return QStringLiteral(" Značku '%1' nelze zapsat, a proto program databázi při dalším otevření odmítnout "
                              "nemusí: obnovte ji ze zálohy dříve, než ji znovu otevřete.")
            .arg(znacka);
    // Empty when the mark records the refusal, so callers can append the result unconditionally.
    // Every non-empty sentence starts with a space, so it joins the one before it.
    return QString();
}

QString poskozenaU(const QString& cesta, const QString& cestaEnginu)
{
    // Takes the engine's path as well, so callers that already have it do not derive it again.
    return QStringLiteral("Databáze '%1' je poškozená ! Obnovte ji ze zálohy.").arg(cesta) + vetaZnacky(cestaEnginu);
}

} // namespace

QString poskozena(const QString& cesta)
{
    return poskozenaU(cesta, hlidac::cestaEnginu(cesta));
}

QString neprehratelnyDenik(const QString& cesta)
{
    // Once the journal has been moved away, what is left to do is the restore. The journal
    // is looked up by the engine's bytes of its name, which need not be UTF-8.
    const QString cestaEnginu = hlidac::cestaEnginu(cesta);
    // An empty identity means the journal is no longer there. Only the restore is then asked for,
    // through the plain damage message.
    if (denik::identitaDeniku(cestaEnginu).isEmpty())
        return poskozenaU(cesta, cestaEnginu);
    const QString denik = denik::cestaDeniku(cestaEnginu);
    // Not every journal refused is cut: one may end with the name of another file.
    const QString jaky = denik::precti(cestaEnginu) == denik::Stav::SuperDenik
                             ? QStringLiteral("končí jako deník transakce více souborů, jakou tento program nezapisuje,")
                             : QStringLiteral("je neúplný");
    // %3 is the clause chosen above from denik::precti(). SuperDenik names a journal that ends
    // like a multi-file transaction's journal; any other state is called incomplete.
    return QStringLiteral("Databáze '%1' je poškozená ! Deník '%2', který u ní zůstal po havárii, %3 a rozepsané "
                          "změny podle něj nelze vrátit. Obnovte databázi ze zálohy a deník přesuňte jinam (nesmí "
                          "zůstat u obnovené databáze).")
               .arg(cesta, denik, jaky) +
           vetaZnacky(cestaEnginu);
}

QString necitelnyDenik(const QString& cesta)
{
    // Unlike the damage messages, this one adds no mark sentence: the file is refused because this
    // user cannot read and write the journal.
    const QString denik = denik::cestaDeniku(hlidac::cestaEnginu(cesta));
    return QStringLiteral("Databázi '%1' nelze otevřít ! Deník '%2', který u ní zůstal, nemůže tento uživatel "
                          "systému číst a zapisovat, a proto jej program nemůže použít ani podle něj vrátit "
                          "rozepsané změny. Databázi musí nejdříve otevřít vlastník deníku.")
        .arg(cesta, denik);
}

QString neodstranitelnyDenik(const QString& cesta)
{
    // The journal could not be removed or emptied after the rollback, so the message asks for
    // someone who can remove it, such as its owner.
    const QString denik = denik::cestaDeniku(hlidac::cestaEnginu(cesta));
    return QStringLiteral("Databázi '%1' nelze otevřít ! Deník '%2', který u ní zůstal po havárii, nemůže tento "
                          "uživatel systému po vrácení rozepsaných změn odstranit ani vyprázdnit. Databázi musí nejdříve otevřít "
                          "ten, kdo deník odstranit může (jeho vlastník).")
        .arg(cesta, denik);
}

namespace {

// ciziDenik() where the journal's place holds nothing foreign and the WAL file's place holds
// `cizost`.
QString ciziWal(const QString& cesta, const QString& cestaEnginu, denik::Cizost cizost)
{
    // The same wording as ciziDenik(), but naming the WAL file's path from denik::cestaWal() and
    // what stands there.
    const Nazev n = nazev(cizost);
    return QStringLiteral("Databázi '%1' nelze otevřít ! Na místě jejího deníku zápisu napřed '%2', který tento "
                          "program nepoužívá, je %3: program nic takového nepoužije ani neodstraní. Databázi lze "
                          "otevřít, až %4 odtud někdo odstraní.")
        .arg(cesta, denik::cestaWal(cestaEnginu), n.co, n.zajmeno);
}

} // namespace

QString ciziDenik(const QString& cesta)
{
    const QString cestaEnginu = hlidac::cestaEnginu(cesta);
    const denik::Cizost cizost = denik::cizostDeniku(cestaEnginu);
    // The WAL place is looked at only when the journal's place is clean. A foreign journal is
    // reported first, even if the WAL place also holds something.
    if (cizost == denik::Cizost::Zadna) {
        if (const denik::Cizost wal = denik::cizostWal(cestaEnginu); wal != denik::Cizost::Zadna)
            return ciziWal(cesta, cestaEnginu, wal);
    }
    // Gone since it was met: the file opens again.
    const Nazev n = cizost == denik::Cizost::Zadna ? Nazev{QStringLiteral("něco, co není deníkem"), QStringLiteral("to")}
                                                   : nazev(cizost);
    // When neither place holds anything foreign any more, the generic phrase is used, and the
    // message still names the journal's path.
    return QStringLiteral("Databázi '%1' nelze otevřít ! Na místě jejího deníku '%2' je %3, a ne deník: program nic "
                          "takového nepoužije ani neodstraní. Databázi lze otevřít, až %4 odtud někdo odstraní.")
        .arg(cesta, denik::cestaDeniku(cestaEnginu), n.co, n.zajmeno);
}

QString odmitnuti(DbError::Soubor odmitnuti, const QString& cesta)
{
    // Any kind without a message of its own, Poskozeny included, gets the plain damage message.
    switch (odmitnuti) {
    case DbError::Soubor::NeprehratelnyDenik:
        return neprehratelnyDenik(cesta);
    case DbError::Soubor::NecitelnyDenik:
        return necitelnyDenik(cesta);
    case DbError::Soubor::NeodstranitelnyDenik:
        return neodstranitelnyDenik(cesta);
    case DbError::Soubor::CiziDenik:
        return ciziDenik(cesta);
    default:
        return poskozena(cesta);
    }
}

QString vetaOZnacce(const QString& cesta)
{
    return vetaZnacky(hlidac::cestaEnginu(cesta));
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

QString ciziZnacka(const QString& cil)
{
    // The mark's place beside the name itself, as the command that makes the file looks at it.
    const Nazev n = nazev(denik::prekazkaZnacky(cil));
    return QStringLiteral("Soubor '%1' nelze vytvořit: na místě jeho značky '%2' je %3, a proto by program novou "
                          "databázi odmítl. Odstraňte %4 a akci opakujte.")
        .arg(cil, denik::cestaZnacky(cil), n.co, n.zajmeno);
}

QString plnyDisk(const QString& soubor)
{
    return QStringLiteral("Na disku není dost místa pro soubor '%1'.").arg(soubor);
}

QString duvodPrilisVelkeho()
{
    return QStringLiteral("soubor by překročil největší dovolenou velikost souboru");
}

QString prilisVelky(const QString& soubor)
{
    return QStringLiteral("Soubor '%1' nelze zapsat: %2.").arg(soubor, duvodPrilisVelkeho());
}

bool jePlnyDisk(const DbError& e)
{
    // The low 8 bits of a SQLite result code are its primary code. Masking them makes every
    // extended variant of SQLITE_FULL count as a full disk too.
    return (e.kod() & 0xff) == SQLITE_FULL;
}

bool jePrilisVelky(const DbError& e)
{
    // EFBIG from the system means the file would pass the largest allowed file size. This is kept
    // apart from a full disk.
    return e.chybaSystemu() == EFBIG;
}

QString text(const DbError& e, const QString& soubor)
{
    // Each kind of refusal returns its message here. Zadny breaks out to the result-code checks
    // below.
    switch (e.soubor()) {
    case DbError::Soubor::Poskozeny:
    case DbError::Soubor::NeprehratelnyDenik:
    case DbError::Soubor::NecitelnyDenik:
    case DbError::Soubor::NeodstranitelnyDenik:
    case DbError::Soubor::CiziDenik:
        return odmitnuti(e.soubor(), soubor);
    case DbError::Soubor::Pouzivany:
        return pouzivana();
    case DbError::Soubor::ChranenyProtiZapisu:
        return chranenyProtiZapisu(soubor);
    case DbError::Soubor::NeniSoubor:
        return neniSoubor(soubor);
    case DbError::Soubor::Pridruzeny:
        return pridruzeny(soubor);
    case DbError::Soubor::CiziZnacka:
        return ciziZnacka(soubor);
    case DbError::Soubor::Zadny:
        break;
    }
    if (jePlnyDisk(e))
        return plnyDisk(soubor);
    // The same masking as in jePlnyDisk(), so any extended SQLITE_CANTOPEN code also gives the
    // "cannot be made or opened" text.
    if ((e.kod() & 0xff) == SQLITE_CANTOPEN)
        return QStringLiteral("Soubor '%1' nelze vytvořit ani otevřít.").arg(soubor);
    // Empty for every other error. The caller then shows its own message with the engine's code
    // and text.
    return QString();
}

} // namespace kdb::zpravy
