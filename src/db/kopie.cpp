#include "db/kopie.h"

#include "db/database.h"
#include "db/zamek.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace kopie {

QString navrhKopie(const QString& cestaDatabaze)
{
    return cestaDatabaze.left(qMax<qsizetype>(0, cestaDatabaze.size() - 4)) + QStringLiteral("_cp.mdb");
}

bool kopirujDatabazi(const QString& zdroj, const QString& cil, const QString& klic)
{
    const QFileInfo z(zdroj);
    const QFileInfo c(cil);
    if (!z.isFile() || cil.isEmpty() || c.isDir())
        return false;
    if (c.exists() && c.canonicalFilePath() == z.canonicalFilePath())
        return false;

    // An existing target is replaced only when no copy of the program has it open; the
    // lock is held until the new file has taken its place.
    std::unique_ptr<kdb::FileLock> zamek;
    if (c.exists()) {
        zamek = std::make_unique<kdb::FileLock>(cil, kdb::FileLock::Druh::Vyhradni);
        if (!zamek->drzi())
            return false;
    }

    QTemporaryFile docasny(c.absolutePath() + QStringLiteral("/.") + c.fileName() + QStringLiteral(".XXXXXX"));
    if (!docasny.open())
        return false;
    docasny.close();
    docasny.setPermissions(QFile::permissions(zdroj));
    try {
        auto db = kdb::Database::open(zdroj, klic);
        // The export reads the source in one read transaction: a consistent state even
        // while another copy of the program writes.
        db->execute(QStringLiteral("ATTACH DATABASE ? AS kopie KEY ?"), docasny.fileName(), klic);
        db->nastavSifruPripojene(QStringLiteral("kopie"));
        db->prepare(QStringLiteral("SELECT sqlcipher_export('kopie')")).next();
        db->exec(QStringLiteral("DETACH DATABASE kopie"));
    } catch (const kdb::DbError&) {
        return false;
    }
    // rename() replaces the target in one step: nobody sees half a file.
    if (std::rename(QFile::encodeName(docasny.fileName()).constData(), QFile::encodeName(cil).constData()) != 0)
        return false;
    docasny.setAutoRemove(false);
    return true;
}

} // namespace kopie
