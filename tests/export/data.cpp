#include "data.h"

#include "db/database.h"

#include <QDate>
#include <QStringList>

#include <utility>

namespace data {

namespace {

void bind(kdb::Statement& s, int i, const QVariant& v)
{
    if (v.isNull())
        s.bind(i, kdb::null);
    else if (v.typeId() == QMetaType::Double)
        s.bind(i, v.toDouble());
    else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        s.bind(i, v.toLongLong());
    else
        s.bind(i, v.toString());
}

void vloz(kdb::Database& db, const QString& tabulka, const QVariantMap& hodnoty)
{
    QStringList sloupce, otazniky;
    for (auto it = hodnoty.begin(); it != hodnoty.end(); ++it) {
        sloupce << it.key();
        otazniky << QStringLiteral("?");
    }
    kdb::Statement s = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(tabulka, sloupce.join(QLatin1Char(',')), otazniky.join(QLatin1Char(','))));
    int i = 0;
    for (auto it = hodnoty.begin(); it != hodnoty.end(); ++it)
        bind(s, ++i, it.value());
    if (s.execute() != 1)
        throw std::runtime_error("fixture row refused: " + tabulka.toStdString());
}

} // namespace

void riziko(kdb::Database& db, qint64 id, const QVariantMap& pole)
{
    QVariantMap h = pole;
    h.insert(QStringLiteral("id_riziko"), id);
    vloz(db, QStringLiteral("kalvem"), h);
}

void pozadavek(kdb::Database& db, qint64 id, const QString& text1, const QString& text2)
{
    vloz(db, QStringLiteral("pozadavky"),
         {{QStringLiteral("pozadavek_id"), id},
          {QStringLiteral("pozadavek1"), text1},
          {QStringLiteral("pozadavek2"), text2},
          {QStringLiteral("pozadavek3"), QStringLiteral("-")},
          {QStringLiteral("pozadavek4"), QStringLiteral("-")}});
}

void predpis(kdb::Database& db, qint64 id, const QString& cislo, const QString& nazev, const QString& vydano,
             const QString& poznamka, const QString& typ)
{
    vloz(db, QStringLiteral("predpisy"),
         {{QStringLiteral("predpis_id"), id},
          {QStringLiteral("typ"), typ},
          {QStringLiteral("cislo"), cislo},
          {QStringLiteral("nazev"), nazev},
          {QStringLiteral("vydano"), vydano.isEmpty() ? QVariant() : QVariant(vydano)},
          {QStringLiteral("poznamka"), poznamka.isNull() ? QStringLiteral("") : poznamka}});
}

void odkaz(kdb::Database& db, qint64 pozadavek, qint64 predpis)
{
    vloz(db, QStringLiteral("pozadavky_predpisy"),
         {{QStringLiteral("pozadavek_id"), pozadavek}, {QStringLiteral("predpis_id"), predpis}});
}

void oop(kdb::Database& db, qint64 riziko, const QString& oop, const QString& poskytnuto)
{
    vloz(db, QStringLiteral("oop_kalvem"),
         {{QStringLiteral("id_riziko"), riziko},
          {QStringLiteral("oop"), oop},
          {QStringLiteral("oop_poskytnuto"), poskytnuto}});
}

void ukol(kdb::Database& db, qint64 riziko, const QVariant& termin, const QString& zodpovida, const QString& ukol)
{
    vloz(db, QStringLiteral("dilci_ukoly"),
         {{QStringLiteral("id_riziko"), riziko},
          {QStringLiteral("termin"), termin},
          {QStringLiteral("zodpovida"), zodpovida},
          {QStringLiteral("ukol"), ukol}});
}

void preznac(kdb::Database& db, qint64 id, double nove)
{
    for (const char* tabulka : {"kalvem", "dilci_ukoly", "oop_kalvem"}) {
        kdb::Statement s =
            db.prepare(QStringLiteral("UPDATE %1 SET id_riziko = ? WHERE id_riziko = ?").arg(QLatin1String(tabulka)));
        s.bindPresne(1, nove).bind(2, id);
        s.execute();
    }
}

void preznacSql(kdb::Database& db, qint64 id, const QString& hodnota)
{
    db.exec(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    for (const char* tabulka : {"kalvem", "dilci_ukoly", "oop_kalvem"})
        db.execute(QStringLiteral("UPDATE %1 SET id_riziko = %2 WHERE id_riziko = ?").arg(QLatin1String(tabulka), hodnota),
                   id);
    db.exec(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
}

std::vector<qint64> sousedeZaMezi(kdb::Database& db, const QString& hodnota)
{
    std::vector<qint64> v;
    for (const auto& [id, system] : {std::pair{100, "N"}, std::pair{101, "R"}, std::pair{102, "P"}}) {
        const QString s = QString::fromLatin1(system);
        riziko(db, id, {{QStringLiteral("system"), s}});
        ukol(db, id, QStringLiteral("2024-05-01"), QStringLiteral("Novák"), QStringLiteral("u-") + s);
        oop(db, id, QStringLiteral("o-") + s, QStringLiteral("a"));
        v.push_back(db.scalarText(QStringLiteral("SELECT rowid FROM kalvem WHERE id_riziko = ?"), qint64(id))
                        .value_or(QString())
                        .toLongLong());
    }
    preznac(db, 100, 9007199254740992.0);
    preznacSql(db, 101, hodnota);
    preznac(db, 102, 5);
    return v;
}

std::vector<qint64> radky(kdb::Database& db, const std::vector<double>& ids)
{
    kdb::Statement s = db.prepare(QStringLiteral("SELECT rowid FROM kalvem WHERE id_riziko = ?"));
    std::vector<qint64> v;
    v.reserve(ids.size());
    for (double id : ids) {
        s.bindPresne(1, id);
        v.push_back(s.next() ? s.integer(0) : 0);
        s.reset();
    }
    return v;
}

} // namespace data
