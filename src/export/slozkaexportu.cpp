#include "export/slozkaexportu.h"

#include "core/prevody.h"
#include "db/database.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace exportrizik {

QString posledniSlozka(kdb::Database& db, const QString& uzivatel)
{
    const auto slozka = db.scalarText(QStringLiteral("SELECT hodnota1 FROM uzivatelske_nastaveni "
                                                     "WHERE uzivatel = ? AND typ = 'cesta' AND polozka = 'export'"),
                                      prevody::orizni(uzivatel));
    if (!slozka)
        return {};
    const QString s = prevody::orizni(*slozka);
    if (s.isEmpty() || !QFileInfo(s).isDir())
        return {};
    return s;
}

bool slozkaSeVejde(const QString& slozka)
{
    return prevody::orizni(slozka).toUcs4().size() <= NEJDELSI_SLOZKA;
}

bool ulozSlozku(kdb::Database& db, const QString& uzivatel, const QString& slozka)
{
    const QString u = prevody::orizni(uzivatel);
    // Remembered on the way to an export, which the user asked for, not this row: a file that no
    // longer reads is said as a read, never as a change of the user's not stored.
    const kdb::NevyzadanyZapis nevyzadany;
    kdb::Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM uzivatelske_nastaveni WHERE uzivatel = ? AND typ = 'cesta' "
                              "AND polozka = 'export'"),
               u);
    if (db.execute(QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1) "
                                  "VALUES (?, 'cesta', 'export', ?)"),
                   u, prevody::orizni(slozka)) != 1)
        return false;
    t.commit();
    return true;
}

bool lzeNahradit(const QString& cesta)
{
    const QFileInfo f(cesta);
    // Replacing a file means writing its folder.
    return ::access(QFile::encodeName(f.absolutePath()).constData(), W_OK | X_OK) == 0;
}

} // namespace exportrizik
