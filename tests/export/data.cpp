#include "data.h"

#include "db/database.h"

#include <QDate>
#include <QStringList>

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

} // namespace data
