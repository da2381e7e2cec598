#include "db/ochrana/kopie.h"

#include "db/database.h"
#include "db/jmeno.h"
#include "db/ochrana/nahrada.h"
#include "db/ochrana/zpravy.h"
#include "db/sqlite.h"

#include <sys/stat.h>

namespace kopie {

QString navrhKopie(const QString& cestaDatabaze)
{
    return cestaDatabaze.left(qMax<qsizetype>(0, cestaDatabaze.size() - 4)) + QStringLiteral("_cp.mdb");
}

namespace {

// The export reports a failure of its own writes (the copy's, its journal's) as a plain error whose
// text is the engine's text of the code it met (sqlite3_errstr()): the code is told back from that
// text, and the system's reason of an I/O error is the connection's last one.
kdb::DbError chybaExportu(sqlite3* db, const kdb::DbError& e)
{
    if (e.soubor() != kdb::DbError::Soubor::Zadny || (e.kod() & 0xff) != SQLITE_ERROR)
        return e;
    for (const int kod : {SQLITE_FULL, SQLITE_IOERR, SQLITE_CANTOPEN}) {
        if (e.text() == QString::fromUtf8(sqlite3_errstr(kod)))
            return kdb::DbError(kod, e.text(), e.soubor(), kod == SQLITE_FULL ? 0 : sqlite3_system_errno(db));
    }
    return e;
}

} // namespace

Vysledek vytvorKopii(const QString& zdroj, const QString& cil, const QString& klic, std::optional<kdb::DbError>* chyba)
{
    if (klic.isEmpty())
        return Vysledek::BezKlice;
    // The files by the engine's bytes of their names, which need not be UTF-8.
    struct stat zs {}, cs {};
    if (cil.isEmpty() || ::stat(kdb::jmeno::naBajty(zdroj).constData(), &zs) != 0 || !S_ISREG(zs.st_mode))
        return Vysledek::Nezdar;
    if (::stat(kdb::jmeno::naBajty(cil).constData(), &cs) == 0 && cs.st_dev == zs.st_dev && cs.st_ino == zs.st_ino)
        return Vysledek::Nezdar;

    try {
        // An existing target stays locked until the copy has taken its place.
        kdb::Nahrada nahrada(cil, zs.st_mode);
        {
            // The source is the session's own file: what keeps it from opening (its rights, its
            // volume) is the copy's refusal, not a failure of the target's.
            std::unique_ptr<kdb::Database> db;
            try {
                db = kdb::Database::open(zdroj, klic);
            } catch (const kdb::DbError& e) {
                if (e.soubor() == kdb::DbError::Soubor::Zadny)
                    return Vysledek::Nezdar;
                throw;
            }
            // The name as bytes: the engine takes a blob's bytes as the file name, and a
            // folder's name need not be UTF-8.
            db->prepare(QStringLiteral("ATTACH DATABASE ? AS kopie KEY ?"))
                .bindBajty(1, kdb::jmeno::naBajty(nahrada.docasny()))
                .bind(2, klic)
                .execute();
            db->nastavSifruPripojene(QStringLiteral("kopie"));
            // The check and the export read the source in one read transaction: what is
            // checked is what is copied, even while another copy of the program writes. A
            // failure closes the connection, and the transaction ends with it.
            db->exec(QStringLiteral("BEGIN DEFERRED"));
            kdb::overSoubor(*db);
            try {
                db->prepare(QStringLiteral("SELECT sqlcipher_export('kopie')")).next();
            } catch (const kdb::DbError& e) {
                throw chybaExportu(db->handle(), e);
            }
            db->exec(QStringLiteral("COMMIT"));
            db->exec(QStringLiteral("DETACH DATABASE kopie"));
        }
        nahrada.nahrad();
    } catch (const kdb::DbError& e) {
        switch (e.soubor()) {
        case kdb::DbError::Soubor::Pouzivany:
            return Vysledek::Pouzivana;
        case kdb::DbError::Soubor::ChranenyProtiZapisu:
            return Vysledek::ChranenaProtiZapisu;
        case kdb::DbError::Soubor::NeniSoubor:
            return Vysledek::NeniSoubor;
        case kdb::DbError::Soubor::Pridruzeny:
            return Vysledek::Pridruzeny;
        case kdb::DbError::Soubor::CiziVedleCile:
            return Vysledek::CiziVedleCile;
        case kdb::DbError::Soubor::SkupinaCile:
            return Vysledek::SkupinaCile;
        case kdb::DbError::Soubor::VlastnikCile:
            return Vysledek::VlastnikCile;
        case kdb::DbError::Soubor::SlozkaCile:
            return Vysledek::SlozkaCile;
        case kdb::DbError::Soubor::DenikCile:
            return Vysledek::DenikCile;
        case kdb::DbError::Soubor::Poskozeny:
            return Vysledek::Poskozena;
        case kdb::DbError::Soubor::NeprehratelnyDenik:
            return Vysledek::NeprehratelnyDenik;
        case kdb::DbError::Soubor::NecitelnyDenik:
            return Vysledek::NecitelnyDenik;
        case kdb::DbError::Soubor::NeodstranitelnyDenik:
            return Vysledek::NeodstranitelnyDenik;
        case kdb::DbError::Soubor::CiziDenik:
            return Vysledek::CiziDenik;
        case kdb::DbError::Soubor::RezimWal:
            return Vysledek::RezimWal;
        case kdb::DbError::Soubor::CiziZnacka:
            return Vysledek::CiziZnacka;
        case kdb::DbError::Soubor::DlouheJmeno:
            return Vysledek::DlouheJmeno;
        case kdb::DbError::Soubor::NeulozeneJmeno:
            return Vysledek::NeulozeneJmeno;
        case kdb::DbError::Soubor::NevracenaZmena: // the source no longer reads: the reopening says it
        case kdb::DbError::Soubor::NecitelnySoubor:
            return Vysledek::Nezdar;
        case kdb::DbError::Soubor::Zadny:
            break;
        }
        if (kdb::zpravy::pricina(e) == kdb::zpravy::Pricina::Jina)
            return Vysledek::Nezdar;
        if (chyba)
            *chyba = e;
        return Vysledek::Nezapsana;
    }
    return Vysledek::Zkopirovano;
}

} // namespace kopie
