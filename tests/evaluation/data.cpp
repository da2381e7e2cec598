#include "data.h"

#include "db/database.h"

namespace data {

void stupen(kdb::Database& db, const char* tabulka, const QString& popis, double ulozeno)
{
    const QString t = QString::fromLatin1(tabulka);
    db.execute(QStringLiteral("INSERT INTO %1 (%1_popis, %1) VALUES (?, ?)").arg(t), popis, ulozeno);
}

qint64 riziko(kdb::Database& db, const QString& z, const QString& p, const QString& f, bool otevrene, double hodnota)
{
    const qint64 id = db.count(QStringLiteral("SELECT coalesce(max(id_riziko), 0) + 1 FROM kalvem"));
    const QDate splneno = otevrene ? QDate() : QDate(2024, 5, 1);
    db.execute(QStringLiteral("INSERT INTO kalvem (id_riziko, zavaznost_popis, pravdepodobnost_popis, "
                              "frekvence_popis, program_splneno, riziko) VALUES (?, ?, ?, ?, ?, ?)"),
               id, z, p, f, splneno, hodnota);
    return id;
}

void algoritmus(kdb::Database& db, const QString& text, bool aktivni)
{
    db.execute(QStringLiteral("INSERT INTO algoritmy (algoritmus, aktivni) VALUES (?, ?)"), text,
               qint64(aktivni ? 1 : 0));
}

std::optional<double> hodnotaRizika(kdb::Database& db, qint64 id)
{
    kdb::Statement s = db.prepare(QStringLiteral("SELECT riziko FROM kalvem WHERE id_riziko = ?"));
    s.bind(1, id);
    if (!s.next() || s.isNull(0))
        return std::nullopt;
    return s.real(0);
}

} // namespace data
