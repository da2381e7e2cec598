#include "db/ochrana/zpravy.h"

#include "db/database.h"
#include "db/ochrana/denik.h"
#include "db/ochrana/hlidac.h"
#include "db/jmeno.h"
#include "db/sqlite.h"
#include "db/ochrana/nahrada.h"
#include "db/ochrana/opravneni.h"
#include "db/ochrana/pridruzene.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kdb::zpravy {


namespace {

// What stands in a mark's place, as the user is told it, and the word that stands for it.
struct Nazev {
    QString co;
    QString zajmeno;
};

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
    case denik::Cizost::Zadna:
        break;
    }
    // Gone since it was met.
    return {QStringLiteral("něco, co není značkou"), QStringLiteral("to")};
}

QString vlastnikSouboru(const QString& cil, bool jmena);

// Where a refusal asks for what stands at a name to be taken away, the sentence it does so with.
enum class Veta {
    Otevreni, // an opening: "Databázi lze otevřít, až …"
    Akce,     // a command onto a target: "… a akci opakujte."
    Obnoveni, // a mark's place beside a file to restore: "databáze zůstane odmítnuta, dokud …"
};

QString vetaOdstraneni(const QString& cesta, const Nazev& n, Veta veta);

// What stands in the mark's place that is no mark hides whether the program refused the file
// before: no refusal's mark could be written there. The only record of a refusal while it stands
// there is the crash's journal that cannot be replayed, beside the file; once that has been moved
// away, nothing the program can read tells. These say so, so that nobody restores an intact file
// on a guess and nobody opens a damaged one once the thing is removed.
//
// Where nothing shows damage now, before the sentence that asks for the thing to be taken away
// (%1 the journal's path): how to find out, and what to do either way.
constexpr char NEPOZNA_ODMITNUTI[] =
    "Dokud tam je, program nepozná, zda databázi dříve neodmítl jako poškozenou: značku o tom by tam zapsat "
    "nemohl. Zjistěte, zda od databáze někdo nepřesunul jinam deník '%1', který u ní zůstal po havárii: pokud ano, "
    "obnovte databázi ze zálohy, pokud ne, zálohu nepotřebujete. ";
// Where the journal beside the file shows damage, after the sentence on the mark's place (%1 the
// journal's path): the journal is the record, and goes only with the damaged file.
constexpr char ODMITNUTI_JEN_V_DENIKU[] =
    " Dokud tam je, program odmítnutí databáze nezaznamená a pozná je jen podle deníku '%1', který u ní zůstal po "
    "havárii: deník proto přesuňte jinam až po obnovení databáze.";

// Whether the journal beside the file whose engine's path is `cestaEnginu` shows damage: the engine
// could not replay it whole.
bool denikUkazujePoskozeni(const QString& cestaEnginu)
{
    const denik::Stav stav = denik::precti(cestaEnginu);
    return stav == denik::Stav::Neuplny || stav == denik::Stav::SuperDenik;
}

// The sentence on the mark that a refusal of the file whose engine's path is `cestaEnginu` ends
// with (the mark lies beside it, by the engine's bytes of its name) where the mark does not record
// the refusal: naming the mark's path, it says why (it could not be written, or what stands in its
// place that is no mark) and what the user does; "" where the mark records it.
QString vetaZnacky(const QString& cestaEnginu)
{
    const denik::StavZnacky z = denik::znacka(cestaEnginu);
    const QString znacka = denik::cestaZnacky(cestaEnginu);
    if (z.druh == denik::Znacka::Necitelna) {
        const Nazev n = nazev(z.cizost);
        return QStringLiteral(" Na místě značky '%1' je %2: ").arg(znacka, n.co) +
               vetaOdstraneni(znacka, n, Veta::Obnoveni) +
               (denikUkazujePoskozeni(cestaEnginu)
                    ? QString::fromUtf8(ODMITNUTI_JEN_V_DENIKU).arg(denik::cestaDeniku(cestaEnginu))
                    : QString());
    }
    if (!z.zaznamenava())
        return QStringLiteral(" Značku '%1' nelze zapsat, a proto program databázi při dalším otevření odmítnout "
                              "nemusí: obnovte ji ze zálohy dříve, než ji znovu otevřete.")
            .arg(znacka);
    return QString();
}

// The owner of the file in the mark's place of the file whose engine's path is `cestaEnginu`, a
// file that this user cannot read, where that owner can read it: another user, or this user where
// the file's mode keeps it out (a file that fails to read otherwise, a disk's error, is no matter of
// rights); nullopt where something else or nothing stands there.
std::optional<uid_t> ctenarZnacky(const QString& cestaEnginu);

// The clause that names the user `uid` after the role a sentence gives it.
QString zavorka(uid_t uid);

// What stands in the mark's place of the file whose engine's path is `cestaEnginu` where it is
// anything but a file (a folder, a link, a pipe, a socket, a device), which refuses the file by
// itself; nullopt where a file, a mark or nothing stands there.
std::optional<denik::Cizost> cizostZnacky(const QString& cestaEnginu)
{
    const denik::StavZnacky z = denik::znacka(cestaEnginu);
    if (z.druh != denik::Znacka::Necitelna)
        return std::nullopt;
    switch (z.cizost) {
    case denik::Cizost::Slozka:
    case denik::Cizost::Odkaz:
    case denik::Cizost::Roura:
    case denik::Cizost::Soket:
    case denik::Cizost::Zarizeni:
        return z.cizost;
    default:
        return std::nullopt;
    }
}

// poskozena() of the file whose engine's path is `cestaEnginu`; `kopie`: the words of a copy that
// was not made for it; `znamka`: the refusal itself is a sign of damage (a journal that could not be
// replayed), whatever stands in the mark's place.
QString poskozenaU(const QString& cesta, const QString& cestaEnginu, bool kopie = false, bool znamka = false)
{
    const QString nevytvorena = kopie ? QStringLiteral(", kopie nebyla vytvořena") : QString();
    // The file may never have been refused: the other user who can read what stands there opens it,
    // and the opening reads it as a mark (whatever it holds, at least a check of the whole file).
    if (const std::optional<uid_t> vlastnik = ctenarZnacky(cestaEnginu)) {
        // This user's own file: nothing tells what it says until its owner lets itself read it.
        const QString kdo = *vlastnik == ::geteuid()
                                ? QStringLiteral("Soubor patří tomuto uživateli systému: dejte si nejdříve právo jej "
                                                 "číst a databázi otevřete znovu,")
                                : QStringLiteral("Databázi musí nejdříve otevřít vlastník toho souboru%1:")
                                      .arg(zavorka(*vlastnik));
        return QStringLiteral("Databázi '%1' nelze otevřít%2 ! Na místě její značky '%3' je soubor, který tento "
                              "uživatel systému nemůže přečíst, a proto program nepozná, zda databázi dříve neodmítl. "
                              "%4 program soubor přečte a databázi podle něj zkontroluje.")
            .arg(cesta, nevytvorena, denik::cestaZnacky(cestaEnginu), kdo);
    }
    // A folder, a link or a special file there is no mark and holds none: the file is refused while
    // it stands there, and nothing tells whether a refusal could not be written in its place. Only
    // a journal beside it that cannot be replayed is a sign of damage that asks for a restore.
    const std::optional<denik::Cizost> cizost = znamka ? std::nullopt : cizostZnacky(cestaEnginu);
    if (cizost && !denikUkazujePoskozeni(cestaEnginu)) {
        const Nazev n = nazev(*cizost);
        const QString znacka = denik::cestaZnacky(cestaEnginu);
        return QStringLiteral("Databázi '%1' nelze otevřít%2 ! Na místě její značky '%3' je %4, a ne značka: program nic "
                              "takového nepoužije ani neodstraní. ")
                   .arg(cesta, nevytvorena, znacka, n.co) +
               QString::fromUtf8(NEPOZNA_ODMITNUTI).arg(denik::cestaDeniku(cestaEnginu)) +
               vetaOdstraneni(znacka, n, Veta::Otevreni);
    }
    return QStringLiteral("Databáze '%1' je poškozená%2 ! Obnovte %3 ze zálohy.")
               .arg(cesta, nevytvorena, kopie ? QStringLiteral("databázi") : QStringLiteral("ji")) +
           vetaZnacky(cestaEnginu);
}


// The user `uid` as a sentence names it after "uživatel systému": the system's name of the user,
// or the number where the system knows no name.
QString uzivatelSystemu(uid_t uid)
{
    if (const passwd* pw = ::getpwuid(uid); pw && pw->pw_name && *pw->pw_name)
        return QStringLiteral("'%1'").arg(QString::fromLocal8Bit(pw->pw_name));
    return QStringLiteral("číslo %1").arg(uid);
}

// The owner of the file at `cil` (`jmena`: of the name itself, a link not followed), as
// uzivatelSystemu() names it; "" where it is gone.
QString vlastnikSouboru(const QString& cil, bool jmena)
{
    const QByteArray c = jmeno::naBajty(cil);
    struct stat st {};
    if ((jmena ? ::lstat(c.constData(), &st) : ::stat(c.constData(), &st)) != 0)
        return QString();
    return uzivatelSystemu(st.st_uid);
}

QString zavorka(uid_t uid)
{
    return QStringLiteral(" (uživatel systému %1)").arg(uzivatelSystemu(uid));
}

// The owner `uid` of the folder where a thing lies, as a sentence that asks that user to act names them.
QString vlastnikSlozky(uid_t uid)
{
    return QStringLiteral("vlastník složky, ve které leží%1").arg(zavorka(uid));
}

// The clause that names the owner of the journal at `denik` for the sentence that asks that
// user to open the file first; "" where the journal is gone or cannot be looked at. The owner is
// read from what stands there, never through a link.
QString vlastnikDeniku(const QString& denik)
{
    struct stat st {};
    return ::lstat(jmeno::naBajty(denik).constData(), &st) == 0 ? zavorka(st.st_uid) : QString();
}

// Who can act on what stands at a name, by the advice `r` (opravneni::kdoOdstrani(),
// opravneni::radaKDeniku()). Every refusal names the one who acts through this alone: this user; the
// administrator, who alone can lift the immutable or append-only attribute that keeps everyone else
// out (or alone reaches a journal); or a user named (`jmeno`): the folder's owner, the database's
// owner, or the owner of what stands there in the words `vlastnik` ("%1" the user's name).
struct Jednajici {
    enum class Kdo { Tento, Spravce, Jmenovany } kdo;
    QString jmeno;
};

Jednajici jednajici(const opravneni::Rada& r, const QString& vlastnik)
{
    using opravneni::Kdo;
    using opravneni::Ukon;
    if (r.ukon == Ukon::ZrusitPriznak || r.kdo == Kdo::Spravce)
        return {Jednajici::Kdo::Spravce, QStringLiteral("správce systému")};
    if (r.ukon == Ukon::Zadny || r.kdo == Kdo::Tento)
        return {Jednajici::Kdo::Tento, QString()};
    if (r.kdo == Kdo::VlastnikSlozky)
        return {Jednajici::Kdo::Jmenovany, vlastnikSlozky(r.uid)};
    if (r.kdo == Kdo::VlastnikDatabaze)
        return {Jednajici::Kdo::Jmenovany, QStringLiteral("vlastník databáze%1").arg(zavorka(r.uid))};
    return {Jednajici::Kdo::Jmenovany, vlastnik.arg(uzivatelSystemu(r.uid))};
}

// The administrator's sentence of the attribute that keeps everyone out (Ukon::ZrusitPriznak): `co`
// has it, the folder where the thing lies (Rada::priznakSlozky: "složka, ve které leží", its relative
// clause closed by the sentence) or the thing itself (`zajmeno`).
QString priznak(const opravneni::Rada& r, const QString& co, const QString& zajmeno)
{
    return r.priznakSlozky
               ? QStringLiteral("%1, má příznak, který nedovoluje v ní nic odstranit nikomu, ani správci systému: ten "
                                "příznak musí nejdříve zrušit správce systému.")
                     .arg(co)
               : QStringLiteral("%1 má příznak, který nedovoluje %2 změnit ani odstranit nikomu, ani správci "
                                "systému: ten příznak musí nejdříve zrušit správce systému.")
                     .arg(co, zajmeno);
}

std::optional<uid_t> ctenarZnacky(const QString& cestaEnginu)
{
    const denik::StavZnacky z = denik::znacka(cestaEnginu);
    if (z.druh != denik::Znacka::Necitelna || z.cizost != denik::Cizost::NecitelnySoubor)
        return std::nullopt;
    const QByteArray znacka = jmeno::naBajty(denik::cestaZnacky(cestaEnginu));
    struct stat st {};
    if (::lstat(znacka.constData(), &st) != 0)
        return std::nullopt;
    if (st.st_uid != ::geteuid() || ::faccessat(AT_FDCWD, znacka.constData(), R_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
        return st.st_uid;
    return std::nullopt;
}

// The sentence that ends a refusal for the journal beside the file whose engine's path is
// `cestaEnginu`: who ends it, and how (opravneni::radaKDeniku()). `cil`: the journal lies beside
// the target of a command that would replace or make that file.
QString vetaRady(const opravneni::Rada& r, bool cil)
{
    using opravneni::Kdo;
    using opravneni::Ukon;
    const QString potom = cil ? QStringLiteral("databázi pak otevřete (přihlaste se k ní) a akci opakujte")
                              : QStringLiteral("databázi pak otevřete znovu");
    switch (r.ukon) {
    case Ukon::Zadny:
        return QStringLiteral(" Deník tu už není: akci opakujte.");
    case Ukon::ZrusitPriznak:
        return QLatin1Char(' ') +
               priznak(r, r.priznakSlozky ? QStringLiteral("Složka, ve které deník leží") : QStringLiteral("Deník"),
                       QStringLiteral("jej"));
    case Ukon::Otevrit:
        switch (const Jednajici j = jednajici(r, QStringLiteral("vlastník deníku (uživatel systému %1)")); j.kdo) {
        case Jednajici::Kdo::Spravce:
            return QStringLiteral(" Nikdo jiný než správce systému k deníku nemá potřebná oprávnění: databázi musí "
                                  "nejdříve otevřít %1.")
                .arg(j.jmeno);
        case Jednajici::Kdo::Tento:
            return QStringLiteral(" Databázi nejdříve otevřete (přihlaste se k ní), aby program podle deníku vrátil "
                                  "rozepsané změny, a akci pak opakujte.");
        case Jednajici::Kdo::Jmenovany:
            return QStringLiteral(" Databázi musí nejdříve otevřít %1.").arg(j.jmeno);
        }
        break;
    case Ukon::Prejmenovat: // of a folder, never of a journal
    case Ukon::Presunout:
        if (const Jednajici j = jednajici(r, QStringLiteral("jeho vlastník (uživatel systému %1)"));
            j.kdo == Jednajici::Kdo::Jmenovany)
            return QStringLiteral(" Deník musí nejdříve přesunout jinam %1.").arg(j.jmeno);
        return QStringLiteral(" Deník přesuňte jinam a akci opakujte.");
    case Ukon::DovolitPrava:
        break;
    }
    const Jednajici j = jednajici(r, QStringLiteral("Vlastník deníku (uživatel systému %1)"));
    if (j.kdo == Jednajici::Kdo::Tento) {
        if (r.komu == Kdo::Tento)
            return QStringLiteral(" Deník patří tomuto uživateli systému: dejte si nejdříve právo jej číst a zapisovat; "
                                  "%1.")
                .arg(potom);
        return QStringLiteral(" Deník patří tomuto uživateli systému: dovolte jej nejdříve číst a zapisovat uživateli "
                              "systému %1, který může zapisovat databázi, a ten pak musí databázi otevřít.")
            .arg(uzivatelSystemu(r.uidKomu));
    }
    if (r.komu == Kdo::Tento)
        return QStringLiteral(" %1 musí nejdříve tomuto uživateli systému dovolit deník číst a zapisovat; %2.")
            .arg(j.jmeno, potom);
    return QStringLiteral(" %1 musí nejdříve dovolit deník číst a zapisovat uživateli systému %2, který může zapisovat "
                          "databázi, a ten pak musí databázi otevřít.")
        .arg(j.jmeno, uzivatelSystemu(r.uidKomu));
}

// Whether a file is at `cil` (a link followed), which a command that makes the file there replaces.
bool jeCil(const QString& cil)
{
    struct stat st {};
    return ::stat(jmeno::naBajty(cil).constData(), &st) == 0;
}

// What a command that makes the file at `cil` cannot do, as its refusal says it: replace the file
// there, or create one where none is.
QString nelzeCil(const QString& cil)
{
    return jeCil(cil) ? QStringLiteral("nahradit") : QStringLiteral("vytvořit");
}

// The sentence that asks for what stands at `cesta` (`n` names it) to be taken away, as `veta` says
// it, by the one that opravneni::kdoOdstrani() judges may first: this user, where it may remove
// it; else its owner or the folder's owner, named, who moves it away, or gives it a new name in the
// same folder where it is a folder that user may not write; else the administrator, who first lifts
// the attribute that keeps everyone out.
QString vetaOdstraneni(const QString& cesta, const Nazev& n, Veta veta)
{
    using opravneni::Kdo;
    using opravneni::Ukon;
    const opravneni::Rada r = opravneni::kdoOdstrani(cesta);
    const Jednajici j = jednajici(r, QStringLiteral("uživatel systému %1, kterému patří"));
    if (j.kdo == Jednajici::Kdo::Spravce) {
        const QString priznakVeta = priznak(r, r.priznakSlozky ? QStringLiteral("složka, ve které leží") : n.co, n.zajmeno);
        switch (veta) {
        case Veta::Otevreni:
            return QStringLiteral("Databázi lze otevřít, až %1 odtud někdo odstraní, ale %2").arg(n.zajmeno, priznakVeta);
        case Veta::Akce:
            return QStringLiteral("Tento uživatel systému %1 nemůže odstranit: %2").arg(n.zajmeno, priznakVeta);
        case Veta::Obnoveni:
            return QStringLiteral("databáze zůstane odmítnuta, dokud %1 po obnovení databáze někdo neodstraní, ale %2")
                .arg(n.zajmeno, priznakVeta);
        }
    }
    const QString& kdo = j.jmeno;
    // A folder that this user can neither remove nor move to another folder: a new name in the same
    // folder takes it away.
    if (r.ukon == Ukon::Prejmenovat && j.kdo == Jednajici::Kdo::Tento) {
        const QString nemuze =
            QStringLiteral(": odstranit %1 ani přesunout do jiné složky tento uživatel systému nemůže.").arg(n.zajmeno);
        switch (veta) {
        case Veta::Otevreni:
            return QStringLiteral("Databázi lze otevřít, až %1 v téže složce přejmenujete").arg(n.zajmeno) + nemuze;
        case Veta::Akce:
            return QStringLiteral("Přejmenujte %1 v téže složce a akci opakujte").arg(n.zajmeno) + nemuze;
        case Veta::Obnoveni:
            return QStringLiteral("databáze zůstane odmítnuta, dokud %1 po obnovení databáze v téže složce "
                                  "nepřejmenujete")
                       .arg(n.zajmeno) +
                   nemuze;
        }
    }
    // Gone since it was met: whoever removed it may have done what is asked.
    if (j.kdo == Jednajici::Kdo::Tento) {
        switch (veta) {
        case Veta::Otevreni:
            return QStringLiteral("Databázi lze otevřít, až %1 odtud odstraníte.").arg(n.zajmeno);
        case Veta::Akce:
            return QStringLiteral("Odstraňte %1 a akci opakujte.").arg(n.zajmeno);
        case Veta::Obnoveni:
            return QStringLiteral("databáze zůstane odmítnuta, dokud %1 po obnovení databáze neodstraníte.").arg(n.zajmeno);
        }
    }
    // A folder that the user named may not write, which that user cannot move to another folder
    // either: it is given a new name in the same folder.
    if (r.ukon == Ukon::Prejmenovat) {
        const QString proc =
            QStringLiteral(" Ten %1 do jiné složky přesunout nemůže, protože do ní samotné nesmí zapisovat.").arg(n.zajmeno);
        switch (veta) {
        case Veta::Otevreni:
            return QStringLiteral("Databázi lze otevřít, až %1 v téže složce přejmenuje %2.").arg(n.zajmeno, kdo) + proc;
        case Veta::Akce:
            return QStringLiteral("Tento uživatel systému %1 nemůže odstranit: musí %1 nejdříve v téže složce "
                                  "přejmenovat %2.")
                       .arg(n.zajmeno, kdo) +
                   proc;
        case Veta::Obnoveni:
            return QStringLiteral("databáze zůstane odmítnuta, dokud %1 po obnovení databáze v téže složce "
                                  "nepřejmenuje %2.")
                       .arg(n.zajmeno, kdo) +
                   proc;
        }
    }
    switch (veta) {
    case Veta::Otevreni:
        return QStringLiteral("Databázi lze otevřít, až %1 odtud přesune jinam %2.").arg(n.zajmeno, kdo);
    case Veta::Akce:
        break;
    case Veta::Obnoveni:
        return QStringLiteral("databáze zůstane odmítnuta, dokud %1 po obnovení databáze nepřesune jinam %2.")
            .arg(n.zajmeno, kdo);
    }
    return QStringLiteral("Tento uživatel systému %1 nemůže odstranit: musí %1 nejdříve přesunout jinam %2.")
        .arg(n.zajmeno, kdo);
}

} // namespace

QString poskozena(const QString& cesta)
{
    return poskozenaU(cesta, hlidac::cestaEnginu(cesta));
}

QString poskozenaKopie(const QString& cesta)
{
    return poskozenaU(cesta, hlidac::cestaEnginu(cesta), true);
}

QString neprehratelnyDenik(const QString& cesta)
{
    // Once the journal has been moved away, what is left to do is the restore. The journal
    // is looked up by the engine's bytes of its name, which need not be UTF-8.
    const QString cestaEnginu = hlidac::cestaEnginu(cesta);
    if (denik::identitaDeniku(cestaEnginu).isEmpty())
        return poskozenaU(cesta, cestaEnginu, false, true);
    const QString denik = denik::cestaDeniku(cestaEnginu);
    // Not every journal refused is cut: one may end with the name of another file.
    const QString jaky = denik::precti(cestaEnginu) == denik::Stav::SuperDenik
                             ? QStringLiteral("končí jako deník transakce více souborů, jakou tento program nezapisuje,")
                             : QStringLiteral("je neúplný");
    return QStringLiteral("Databáze '%1' je poškozená ! Deník '%2', který u ní zůstal po havárii, %3 a rozepsané "
                          "změny podle něj nelze vrátit. Obnovte databázi ze zálohy a deník přesuňte jinam (nesmí "
                          "zůstat u obnovené databáze).")
               .arg(cesta, denik, jaky) +
           vetaZnacky(cestaEnginu);
}

QString necitelnyDenik(const QString& cesta)
{
    const QString cestaEnginu = hlidac::cestaEnginu(cesta);
    const QString denik = denik::cestaDeniku(cestaEnginu);
    const opravneni::Rada r = opravneni::radaKDeniku(cestaEnginu, false);
    // A crash's journal beside a file this user may only read: the replay writes the file.
    if (r.stav == denik::Stav::Horky && ::faccessat(AT_FDCWD, jmeno::naBajty(cestaEnginu).constData(), W_OK, AT_EACCESS) != 0)
        return QStringLiteral("Databázi '%1' nelze otevřít ! Podle deníku '%2', který u ní zůstal po havárii, musí "
                              "program vrátit rozepsané změny, a to tento uživatel systému nemůže: databázi smí jen "
                              "číst.")
                   .arg(cesta, denik) +
               vetaRady(r, false);
    return QStringLiteral("Databázi '%1' nelze otevřít ! Deník '%2', který u ní zůstal, nemůže tento uživatel "
                          "systému číst a zapisovat, a proto jej program nemůže použít ani podle něj vrátit "
                          "rozepsané změny.")
               .arg(cesta, denik) +
           vetaRady(r, false);
}

QString neodstranitelnyDenik(const QString& cesta)
{
    const QString cestaEnginu = hlidac::cestaEnginu(cesta);
    const QString denik = denik::cestaDeniku(cestaEnginu);
    // The engine took the file's own second name for a journal: nothing was replayed.
    struct stat d {}, s {};
    if (::lstat(jmeno::naBajty(denik).constData(), &d) == 0 &&
        ::stat(jmeno::naBajty(cestaEnginu).constData(), &s) == 0 && d.st_dev == s.st_dev && d.st_ino == s.st_ino)
        return QStringLiteral("Databázi '%1' nelze otevřít ! Na místě jejího deníku '%2' je sama databáze pod dalším "
                              "jménem, a to jméno tento uživatel systému nemůže odstranit. Databázi lze otevřít, až "
                              "jméno '%2' odstraní vlastník databáze%3.")
            .arg(cesta, denik, vlastnikDeniku(denik));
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
    // A file of its own there is the log of the program that turned the file to WAL mode: the
    // changes it holds are that program's to move into the file.
    if (cizost == denik::Cizost::Soubor)
        return QStringLiteral("Databázi '%1' nelze otevřít ! Deník zápisu napřed '%2', který tento program nepoužívá, "
                              "u ní zanechal jiný program, a mohou v něm být změny uložené tím programem, které v "
                              "databázi ještě nejsou. Databázi musí nejdříve otevřít program, který deník zanechal, a "
                              "ukončit v ní režim deníku zápisu napřed. Deník neodstraňujte: změny v něm by se ztratily.")
            .arg(cesta, denik::cestaWal(cestaEnginu));
    const Nazev n = nazev(cizost);
    return QStringLiteral("Databázi '%1' nelze otevřít ! Na místě jejího deníku zápisu napřed '%2', který tento "
                          "program nepoužívá, je %3: program nic takového nepoužije ani neodstraní. ")
               .arg(cesta, denik::cestaWal(cestaEnginu), n.co) +
           vetaOdstraneni(denik::cestaWal(cestaEnginu), n, Veta::Otevreni);
}

} // namespace

QString ciziDenik(const QString& cesta)
{
    const QString cestaEnginu = hlidac::cestaEnginu(cesta);
    const denik::Cizost cizost = denik::cizostDeniku(cestaEnginu);
    if (cizost == denik::Cizost::Zadna) {
        if (const denik::Cizost wal = denik::cizostWal(cestaEnginu); wal != denik::Cizost::Zadna)
            return ciziWal(cesta, cestaEnginu, wal);
    }
    const QString denik = denik::cestaDeniku(cestaEnginu);
    const QString zacatek = QStringLiteral("Databázi '%1' nelze otevřít ! Na místě jejího deníku '%2' je %3, a ne deník: "
                                           "program nic takového nepoužije ani neodstraní. ");
    // Gone since it was met: the file opens again.
    if (cizost == denik::Cizost::Zadna)
        return zacatek.arg(cesta, denik, QStringLiteral("něco, co není deníkem")) +
               QStringLiteral("Databázi lze otevřít, až to odtud někdo odstraní.");
    const Nazev n = nazev(cizost);
    return zacatek.arg(cesta, denik, n.co) + vetaOdstraneni(denik, n, Veta::Otevreni);
}

QString rezimWal(const QString& cesta)
{
    return QStringLiteral("Databázi '%1' nelze otevřít ! Jiný program ji převedl do režimu deníku zápisu napřed, který "
                          "tento program nepoužívá. Databázi musí nejdříve otevřít program, který ji do tohoto režimu "
                          "převedl, a režim deníku zápisu napřed v ní ukončit.")
        .arg(cesta);
}

QString nevracenaZmena(const QString& cesta, const std::optional<DbError>& zapis)
{
    const QString proc = zapis ? QStringLiteral(" (%1)").arg(popis(*zapis)) : QString();
    return QStringLiteral("Změna nebyla do databáze '%1' uložena a program z databáze nemůže dále číst%2. Rozepsaná "
                          "změna bude vrácena při příštím otevření databáze.")
        .arg(cesta, proc);
}

QString necitelnySoubor(const QString& cesta, const std::optional<DbError>& cteni, bool zvolit)
{
    const QString proc = cteni ? QStringLiteral(" (%1)").arg(popis(*cteni)) : QString();
    const QString prihlaseni = zvolit ? QStringLiteral("zvolte jej znovu příkazem „Výběr databáze“ v nabídce "
                                                       "„Nastavení“ a přihlaste se.")
                                      : QStringLiteral("přihlaste se znovu.");
    return QStringLiteral("Program z databáze '%1' nemůže dále číst%2. Až bude soubor databáze opět dostupný, %3")
        .arg(cesta, proc, prihlaseni);
}

QString odmitnuti(DbError::Soubor odmitnuti, const QString& cesta, const std::optional<DbError>& ztrata, bool zvolit)
{
    switch (odmitnuti) {
    case DbError::Soubor::NeprehratelnyDenik:
        return neprehratelnyDenik(cesta);
    case DbError::Soubor::NecitelnyDenik:
        return necitelnyDenik(cesta);
    case DbError::Soubor::NeodstranitelnyDenik:
        return neodstranitelnyDenik(cesta);
    case DbError::Soubor::CiziDenik:
        return ciziDenik(cesta);
    case DbError::Soubor::RezimWal:
        return rezimWal(cesta);
    case DbError::Soubor::NevracenaZmena:
        return nevracenaZmena(cesta, ztrata);
    case DbError::Soubor::NecitelnySoubor:
        return necitelnySoubor(cesta, ztrata, zvolit);
    default:
        return poskozena(cesta);
    }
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

namespace {

// The head of every refusal of a command onto `cil` for what stands beside it: what it cannot do.
QString hlavaCile(const QString& cil)
{
    return QStringLiteral("Soubor '%1' nelze %2: ").arg(cil, nelzeCil(cil));
}

// What stands in the mark's place of `cil` and who takes it away, as ciziZnacka() says it after
// its head.
QString teloCiziZnacky(const QString& cil)
{
    // The mark's place beside the name itself, as the command that makes the file looks at it.
    const denik::Cizost cizost = denik::prekazkaZnacky(cil);
    const QString znacka = denik::cestaZnacky(cil);
    struct stat st {};
    // A file that this user can neither read nor remove: its owner can move it away, or the folder's
    // owner where the folder does not let the owner.
    if (cizost == denik::Cizost::Zadna && ::lstat(jmeno::naBajty(znacka).constData(), &st) == 0) {
        const opravneni::Rada r = opravneni::kdoOdstrani(znacka);
        const Jednajici j = jednajici(r, QStringLiteral("její vlastník (uživatel systému %1)"));
        return QStringLiteral("na místě jeho značky '%1' je soubor, který tento uživatel systému nemůže číst ani "
                              "odstranit, a proto by program novou databázi odmítl. ")
                   .arg(znacka) +
               (j.kdo == Jednajici::Kdo::Spravce
                    ? priznak(r, r.priznakSlozky ? QStringLiteral("Složka, ve které značka leží") : QStringLiteral("Značka"),
                              QStringLiteral("ji"))
                    : QStringLiteral("Značku musí nejdříve přesunout jinam %1.").arg(j.jmeno));
    }
    const Nazev n = nazev(cizost);
    return QStringLiteral("na místě jeho značky '%1' je %2, a proto by program novou databázi odmítl. ").arg(znacka, n.co) +
           vetaOdstraneni(znacka, n, Veta::Akce);
}

// What stands at the name `c` that the engine opens beside `cil` (nullopt: gone since it was met),
// and who takes it away, as ciziVedleCile() says it after its head.
QString teloCiziVedle(const QString& cil, const std::optional<CiziVedle>& c)
{
    // Gone since it was met: what stood there is not known any more.
    if (!c)
        return QStringLiteral("vedle něj bylo něco, co program nepoužije ani neodstraní.");
    const Nazev n = nazev(c->cizost);
    // A journal that the engine wrote (its header has the magic) and that has a second name is
    // that file's journal all the same, left by a crash.
    if (c->denik && c->cizost == denik::Cizost::DalsiJmeno) {
        const std::optional<denik::Zahlavi> z = denik::zahlavi(c->cesta.chopped(int(sizeof denik::PRIPONA_DENIKU) - 1));
        if (z && z->prehratelny)
            return QStringLiteral("jeho deník '%1', který u něj zůstal po havárii, má ještě jiné jméno, a program "
                                  "takový deník nepoužije ani neodstraní.")
                .arg(c->cesta);
    }
    // Another program's log: the changes it may hold are that program's to move into its file.
    if (c->cizost == denik::Cizost::Soubor) {
        if (jeCil(cil))
            return QStringLiteral("deník zápisu napřed '%1', který tento program nepoužívá, u něj zanechal jiný program, "
                                  "a mohou v něm být změny uložené tím programem, které v databázi ještě nejsou. "
                                  "Databázi musí nejdříve otevřít program, který deník zanechal, a ukončit v ní režim "
                                  "deníku zápisu napřed. Deník neodstraňujte: změny v něm by se ztratily.")
                .arg(c->cesta);
        // Moved away by whoever may take it out of the folder (its owner where that is this user);
        // where nobody may, the administrator first lifts the attribute.
        const opravneni::Rada r = opravneni::kdoOdstrani(c->cesta);
        const Jednajici j = jednajici(r, QStringLiteral("jeho vlastník (uživatel systému %1)"));
        const QString kdo = j.kdo == Jednajici::Kdo::Spravce
                                ? priznak(r, r.priznakSlozky ? QStringLiteral("Složka, ve které deník leží")
                                                             : QStringLiteral("Deník"),
                                          QStringLiteral("jej"))
                                : QStringLiteral("Deník musí nejdříve přesunout jinam %1.")
                                      .arg(j.kdo == Jednajici::Kdo::Jmenovany
                                               ? j.jmeno
                                               : QStringLiteral("jeho vlastník") + vlastnikDeniku(c->cesta));
        return QStringLiteral("deník zápisu napřed '%1', který tu zanechal jiný program, patří databázi, která tu už "
                              "není, a mohou v něm být změny uložené tím programem, které v ní ještě nejsou. %2 Deník "
                              "neodstraňujte: změny v něm by se ztratily.")
            .arg(c->cesta, kdo);
    }
    if (c->denik)
        return QStringLiteral("na místě jeho deníku '%1' je %2, a ne deník, a program nic takového nepoužije ani "
                              "neodstraní. ")
                   .arg(c->cesta, n.co) +
               vetaOdstraneni(c->cesta, n, Veta::Akce);
    return QStringLiteral("na místě jeho pomocného souboru '%1' je %2, a program nic takového nepoužije ani "
                          "neodstraní. ")
               .arg(c->cesta, n.co) +
           vetaOdstraneni(c->cesta, n, Veta::Akce);
}

// The journal beside `cil` that the command cannot take away and who ends it, as denikCile() says
// it after its head.
QString teloDenikuCile(const QString& cil)
{
    const QString denik = cestaDenikuCile(cil);
    const opravneni::Rada r = opravneni::radaKDeniku(denik.chopped(int(sizeof denik::PRIPONA_DENIKU) - 1), true);
    QString proc;
    switch (r.stav) {
    case denik::Stav::Necitelny:
        proc = QStringLiteral(", nemůže tento uživatel systému číst ani odstranit, a proto jej program nemůže posoudit "
                              "ani oddělit od nové databáze.");
        break;
    // Said as what it is: nobody's opening replays it, and it is moved away.
    case denik::Stav::Neuplny:
    case denik::Stav::SuperDenik:
        proc = QStringLiteral(" po havárii, %1 a rozepsané změny podle něj nelze vrátit. Tento uživatel systému jej "
                              "nemůže odstranit, a proto jej program nemůže oddělit od nové databáze.")
                   .arg(r.stav == denik::Stav::SuperDenik
                            ? QStringLiteral("končí jako deník transakce více souborů, jakou tento program nezapisuje,")
                            : QStringLiteral("je neúplný"));
        break;
    // Nothing to replay: what keeps it there (the attribute) would keep every write of the new file out.
    case denik::Stav::Zadny:
        proc = QStringLiteral(", nemůže tento uživatel systému odstranit, a proto by zůstal i u nové databáze a program "
                              "by do ní nemohl zapisovat.");
        break;
    default:
        proc = QStringLiteral(" po havárii, nemůže tento uživatel systému odstranit, a proto jej program nemůže oddělit "
                              "od nové databáze.");
    }
    const QString zacatek = jeCil(cil) ? QStringLiteral("deník '%1', který u něj zůstal")
                                       : QStringLiteral("deník '%1', který tu zůstal");
    return zacatek.arg(denik) + proc + vetaRady(r, true);
}

// What the thing `p` beside `cil` is and who takes it away, after a refusal's head.
QString teloPrekazky(const QString& cil, const PrekazkaVedle& p)
{
    switch (p.druh) {
    case DbError::Soubor::CiziVedleCile:
        return teloCiziVedle(cil, p.vedle);
    case DbError::Soubor::CiziZnacka:
        return teloCiziZnacky(cil);
    case DbError::Soubor::DenikCile:
        return teloDenikuCile(cil);
    default: // no kind of a thing beside the target: said as something that stood there
        return teloCiziVedle(cil, std::nullopt);
    }
}

} // namespace

QString ciziZnacka(const QString& cil)
{
    return hlavaCile(cil) + teloCiziZnacky(cil);
}

QString ciziVedleCile(const QString& cil)
{
    return hlavaCile(cil) + teloCiziVedle(cil, ciziVedle(cil));
}

QString denikCile(const QString& cil)
{
    return hlavaCile(cil) + teloDenikuCile(cil);
}

QString prekazkyCile(const QString& cil, DbError::Soubor prvni)
{
    const std::vector<PrekazkaVedle> prekazky = prekazkyVedle(cil);
    // Gone since it was met: said as that refusal says it.
    if (prekazky.empty())
        return hlavaCile(cil) + teloPrekazky(cil, {prvni, std::nullopt});
    QString text = hlavaCile(cil);
    for (size_t i = 0; i < prekazky.size(); ++i)
        text += (i == 0 ? QString() : QStringLiteral(" Také ")) + teloPrekazky(cil, prekazky[i]);
    return text;
}

QString skupinaCile(const QString& cil)
{
    struct stat st {};
    QString skupina;
    if (::stat(jmeno::naBajty(cil).constData(), &st) == 0) {
        const struct group* g = ::getgrgid(st.st_gid);
        skupina = g ? QString::fromLocal8Bit(g->gr_name) : QString::number(st.st_gid);
    }
    return QStringLiteral("Soubor '%1' nelze nahradit: patří skupině '%2', kterou mu tento uživatel systému dát "
                          "nemůže, a její členové by k nové databázi ztratili přístup.")
        .arg(cil, skupina);
}


QString vlastnikCile(const QString& cil)
{
    return QStringLiteral("Soubor '%1' nelze nahradit: patří uživateli systému %2, kterému jej tento uživatel systému "
                          "dát nemůže, a ten by k nové databázi ztratil přístup.")
        .arg(cil, vlastnikSouboru(cil, false));
}

QString slozkaCile(const QString& cil)
{
    return QStringLiteral("Soubor '%1' nelze nahradit: patří uživateli systému %2 a složka, ve které leží, dovoluje "
                          "jej nahradit jen jemu a vlastníkovi složky.")
        .arg(cil, vlastnikSouboru(cil, true));
}

QString plnyDisk(const QString& soubor)
{
    return QStringLiteral("Na disku není dost místa pro soubor '%1'.").arg(soubor);
}

QString neulozeneJmeno(const QString& soubor)
{
    return QStringLiteral("Soubor '%1' už je ve složce pod svým jménem, ale složku se nepodařilo zapsat na disk, a "
                          "proto soubor pod tímto jménem ještě nemusí být na disku uložen.")
        .arg(soubor);
}

QString duvodPrilisVelkeho()
{
    return QStringLiteral("soubor by překročil největší dovolenou velikost souboru");
}

namespace {

// The system's error `chyba` says that the volume under a file is not mounted any more (a stick
// pulled out, a FUSE folder whose process ended).
bool jeOdpojeny(int chyba)
{
    return chyba == ENOTCONN || chyba == ENODEV || chyba == ENXIO || chyba == ESHUTDOWN || chyba == ESTALE;
}

// The system's error `chyba` says that the connection to the volume under a file was lost (a
// network share).
bool jeBezSpojeni(int chyba)
{
    return chyba == ETIMEDOUT || chyba == EHOSTDOWN || chyba == EHOSTUNREACH || chyba == ENETDOWN ||
           chyba == ENETUNREACH || chyba == ECONNRESET || chyba == ECONNABORTED;
}

} // namespace

QString duvodSystemu(int chyba)
{
    if (jeOdpojeny(chyba))
        return QStringLiteral("svazek, na kterém soubor leží, už není připojen");
    if (jeBezSpojeni(chyba))
        return QStringLiteral("spojení se svazkem, na kterém soubor leží, bylo přerušeno");
    switch (chyba) {
    case 0:
        return QString();
    case EFBIG:
        return duvodPrilisVelkeho();
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("na disku není dost místa");
    case EACCES:
    case EPERM:
        return QStringLiteral("tento uživatel systému k souboru nemá oprávnění");
    case EROFS:
        return QStringLiteral("svazek je jen pro čtení");
    case ENOENT:
        return QStringLiteral("soubor nebo složka neexistuje");
    case ENOTDIR:
        return QStringLiteral("část cesty není složka");
    case EISDIR:
        return QStringLiteral("na místě souboru je složka");
    case ENAMETOOLONG:
        return QStringLiteral("název je příliš dlouhý");
    case ELOOP:
        return QStringLiteral("cesta vede přes příliš mnoho symbolických odkazů");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("program má otevřeno příliš mnoho souborů");
    case ENOMEM:
        return QStringLiteral("nedostatek paměti");
    case EIO:
        return QStringLiteral("chyba zařízení, na kterém soubor leží");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("soubor používá jiný program");
    case EAGAIN:
        return QStringLiteral("soubor je dočasně nedostupný");
    case ENOSYS:
    case EOPNOTSUPP:
        return QStringLiteral("systém souborů tuto operaci nepodporuje");
    default:
        return QStringLiteral("chyba systému číslo %1").arg(chyba);
    }
}

QString popis(const DbError& e)
{
    // The engine's own words name a table or a column that a damaged or foreign file lacks: the
    // name is kept.
    const QString text = e.text();
    for (const auto& [anglicky, cesky] : {std::pair{QStringLiteral("no such table: "), QStringLiteral("tabulka '%1' neexistuje")},
                                          std::pair{QStringLiteral("no such column: "), QStringLiteral("sloupec '%1' neexistuje")}}) {
        if (text.startsWith(anglicky))
            return cesky.arg(text.mid(anglicky.size()));
    }
    QString co;
    switch (e.kod() & 0xff) {
    case SQLITE_ERROR:
        co = QStringLiteral("chyba příkazu SQL nebo struktury databáze");
        break;
    case SQLITE_INTERNAL:
        co = QStringLiteral("vnitřní chyba databázového stroje");
        break;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        co = QStringLiteral("přístup odepřen");
        break;
    case SQLITE_ABORT:
    case SQLITE_INTERRUPT:
        co = QStringLiteral("operace byla přerušena");
        break;
    case SQLITE_BUSY:
        co = QStringLiteral("databázi má zamčenou jiný program");
        break;
    case SQLITE_LOCKED:
        co = QStringLiteral("tabulka je zamčená");
        break;
    case SQLITE_NOMEM:
        co = QStringLiteral("nedostatek paměti");
        break;
    case SQLITE_READONLY:
        co = QStringLiteral("do databáze nelze zapisovat");
        break;
    case SQLITE_IOERR:
        co = QStringLiteral("chyba čtení nebo zápisu souboru");
        break;
    case SQLITE_CORRUPT:
        co = QStringLiteral("soubor databáze je poškozený");
        break;
    case SQLITE_FULL:
        co = QStringLiteral("databáze nebo disk je plný");
        break;
    case SQLITE_CANTOPEN:
        co = QStringLiteral("soubor databáze nelze otevřít");
        break;
    case SQLITE_PROTOCOL:
        co = QStringLiteral("chyba zamykání souboru");
        break;
    case SQLITE_SCHEMA:
        co = QStringLiteral("struktura databáze se změnila");
        break;
    case SQLITE_TOOBIG:
        co = QStringLiteral("text nebo hodnota je příliš velká");
        break;
    case SQLITE_CONSTRAINT:
        co = QStringLiteral("záznam porušuje pravidla databáze");
        break;
    case SQLITE_MISMATCH:
        co = QStringLiteral("hodnota nemá správný typ");
        break;
    case SQLITE_MISUSE:
        co = QStringLiteral("chybné použití databázového stroje");
        break;
    case SQLITE_NOLFS:
        co = QStringLiteral("systém nepodporuje velké soubory");
        break;
    case SQLITE_RANGE:
        co = QStringLiteral("hodnota mimo rozsah");
        break;
    case SQLITE_NOTADB:
        co = QStringLiteral("soubor není databází programu nebo má jiné heslo");
        break;
    default:
        co = QStringLiteral("neznámá chyba databázového stroje");
        break;
    }
    const QString duvod = duvodSystemu(e.chybaSystemu());
    return duvod.isEmpty() ? co : co + QStringLiteral(": ") + duvod;
}

QString prilisVelky(const QString& soubor)
{
    return QStringLiteral("Soubor '%1' nelze zapsat: %2.").arg(soubor, duvodPrilisVelkeho());
}

Pricina pricina(const DbError& e)
{
    if ((e.kod() & 0xff) == SQLITE_FULL)
        return Pricina::PlnyDisk;
    if (jeOdpojeny(e.chybaSystemu()) || jeBezSpojeni(e.chybaSystemu()))
        return Pricina::Nedostupny;
    switch (e.chybaSystemu()) {
    case ENOSPC:
    case EDQUOT:
        return Pricina::PlnyDisk;
    case EFBIG:
        return Pricina::PrilisVelky;
    case EACCES:
    case EPERM:
    case EROFS:
        return Pricina::BezPrav;
    default:
        return Pricina::Jina;
    }
}

QString nezapsany(const QString& soubor, const DbError& e)
{
    if (pricina(e) == Pricina::PlnyDisk)
        return plnyDisk(soubor);
    return QStringLiteral("Soubor '%1' nelze zapsat: %2.").arg(soubor, duvodSystemu(e.chybaSystemu()));
}

QString text(const DbError& e, const QString& soubor)
{
    switch (e.soubor()) {
    case DbError::Soubor::Poskozeny:
    case DbError::Soubor::NeprehratelnyDenik:
    case DbError::Soubor::NecitelnyDenik:
    case DbError::Soubor::NeodstranitelnyDenik:
    case DbError::Soubor::CiziDenik:
    case DbError::Soubor::RezimWal:
        return odmitnuti(e.soubor(), soubor);
    case DbError::Soubor::Pouzivany:
        return pouzivana();
    case DbError::Soubor::ChranenyProtiZapisu:
        return chranenyProtiZapisu(soubor);
    case DbError::Soubor::NeniSoubor:
        return neniSoubor(soubor);
    case DbError::Soubor::Pridruzeny:
        return pridruzeny(soubor);
    case DbError::Soubor::CiziVedleCile:
    case DbError::Soubor::DenikCile:
    case DbError::Soubor::CiziZnacka:
        return prekazkyCile(soubor, e.soubor());
    case DbError::Soubor::SkupinaCile:
        return skupinaCile(soubor);
    case DbError::Soubor::VlastnikCile:
        return vlastnikCile(soubor);
    case DbError::Soubor::SlozkaCile:
        return slozkaCile(soubor);
    case DbError::Soubor::DlouheJmeno:
        return dlouheJmeno(soubor);
    case DbError::Soubor::NeulozeneJmeno:
        return neulozeneJmeno(soubor);
    case DbError::Soubor::NevracenaZmena: // the statement's own words: the session's end says the rest
    case DbError::Soubor::NecitelnySoubor:
    case DbError::Soubor::Zadny:
        break;
    }
    if (pricina(e) != Pricina::Jina)
        return nezapsany(soubor, e);
    if ((e.kod() & 0xff) == SQLITE_CANTOPEN)
        return QStringLiteral("Soubor '%1' nelze vytvořit ani otevřít.").arg(soubor);
    return QString();
}

QString dlouheJmeno(const QString& cesta)
{
    const QByteArray slozka = jmeno::slozka(jmeno::naBajty(hlidac::cestaEnginu(cesta)));
    return dlouheJmeno(cesta, jmeno::nejdelsiJmeno(slozka.constData()));
}

QString dlouheJmeno(const QString& cesta, jmeno::Mez slozky)
{
    const size_t databaze = pridruzene::nejdelsiJmenoDatabaze(slozky).nejvice;
    // Where the file system counts UTF-16 units, a letter with a diacritic is one of them, and
    // only a character beyond the basic plane (an emoji) takes two.
    const QString text =
        slozky.jednotka == jmeno::Jednotka::Bajt
            ? QStringLiteral("Jméno souboru '%1' je příliš dlouhé: složka připouští jména dlouhá nejvýše %2 bajtů a vedle "
                             "databáze musí mít místo i jméno jejího deníku, o %3 bajtů delší. Zvolte jméno "
                             "dlouhé nejvýše %4 bajtů (písmeno s diakritikou zabere dva).")
            : QStringLiteral("Jméno souboru '%1' je příliš dlouhé: složka připouští jména dlouhá nejvýše %2 znaků a vedle "
                             "databáze musí mít místo i jméno jejího deníku, o %3 znaků delší. Zvolte jméno "
                             "dlouhé nejvýše %4 znaků (písmeno s diakritikou zabere jeden, emoji dva).");
    return text.arg(cesta).arg(slozky.nejvice).arg(slozky.nejvice - databaze).arg(databaze);
}

} // namespace kdb::zpravy
