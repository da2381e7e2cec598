#include "dotazprehledu.h"

#include "register/filtr.h"
#include "register/sloupce.h"

#include <QElapsedTimer>
#include <QString>

// The SELECT the register runs for the default columns and the open risks, by "Systém".
QByteArray dotazPrehledu()
{
    QString sql = QStringLiteral("SELECT rowid, (") + filtr::sqlOtevrene() + QStringLiteral("), id_riziko");
    const std::vector<prehled::Sloupec> sloupce = *prehled::rozloz(prehled::vychoziRozlozeni());
    for (const prehled::Sloupec& s : sloupce)
        sql += QStringLiteral(", ") + QString::fromLatin1(prehled::najdi(s.titulek)->sloupec);
    sql += QStringLiteral(" FROM kalvem WHERE ") + filtr::sqlOtevrene() +
           QStringLiteral(" ORDER BY system COLLATE CZ, id_riziko");
    return sql.toUtf8();
}

// Steps the query to its end, reading every column as text; returns nanoseconds and rows.
std::pair<qint64, qint64> surovyPrehled(sqlite3* db)
{
    QElapsedTimer cas;
    cas.start();
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = dotazPrehledu();
    sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
    qint64 radku = 0, delka = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        ++radku;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            sqlite3_column_text(s, c);
            delka += sqlite3_column_bytes(s, c);
        }
    }
    sqlite3_finalize(s);
    return {cas.nsecsElapsed() + (delka < 0 ? 1 : 0), radku};
}
