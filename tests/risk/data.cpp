#include "data.h"

#include "db/database.h"

#include <QRegularExpression>
#include <QTest>

using namespace riziko;

namespace data {

void katalogy(kdb::Database& db)
{
    db.execute(QStringLiteral("INSERT INTO systemy (system, system_nadrazeny) VALUES (?, ?)"), QStringLiteral("Dílna"),
               QString());
    db.execute(QStringLiteral("INSERT INTO systemy (system, system_nadrazeny) VALUES (?, ?)"), QStringLiteral("Lis"),
               QStringLiteral("Dílna"));
    db.execute(QStringLiteral("INSERT INTO system_pracovnik (system, pracovnik) VALUES (?, ?)"), QStringLiteral("Lis"),
               QStringLiteral("Lisař"));
    db.execute(QStringLiteral("INSERT INTO nebezpeci_kategorie (nebezpeci_kategorie) VALUES (?)"),
               QStringLiteral("Mechanické"));
    db.execute(QStringLiteral("INSERT INTO nebezpeci_kategorie_druh (nebezpeci_druh, nebezpeci_kategorie) VALUES (?, ?)"),
               QStringLiteral("Pořezání"), QStringLiteral("Mechanické"));
    db.execute(QStringLiteral("INSERT INTO poskozeni (cast_tela) VALUES (?)"), QStringLiteral("Ruka"));
    db.execute(QStringLiteral("INSERT INTO zavaznost (zavaznost_popis, zavaznost) VALUES (?, ?)"),
               QStringLiteral("Vysoká"), 30.0);
    db.execute(QStringLiteral("INSERT INTO pravdepodobnost (pravdepodobnost_popis, pravdepodobnost) VALUES (?, ?)"),
               QStringLiteral("Častá"), 25.0);
    db.execute(QStringLiteral("INSERT INTO frekvence (frekvence_popis, frekvence) VALUES (?, ?)"),
               QStringLiteral("Denně"), 20.0);
    db.execute(QStringLiteral("INSERT INTO algoritmy (algoritmus, aktivni) VALUES (?, ?)"), QStringLiteral("Z*F"),
               qint64(1));
    db.execute(QStringLiteral("INSERT INTO oop (oop) VALUES (?)"), QStringLiteral("Rukavice"));
    db.execute(QStringLiteral("INSERT INTO oop (oop) VALUES (?)"), QStringLiteral("Brýle"));
}

Riziko uplne()
{
    Riziko r = novy();
    r[System] = QStringLiteral("Lis");
    r[Pracovnik] = QStringLiteral("Lisař");
    r[NebezpeciKategorie] = QStringLiteral("Mechanické");
    r[NebezpeciDruh] = QStringLiteral("Pořezání");
    r[NebezpeciZdroj] = QStringLiteral("Ostrá hrana");
    r[PoskozeniCastTela] = QStringLiteral("Ruka");
    r[PoskozeniCharakter] = QStringLiteral("Řezná rána");
    r[ZavaznostPopis] = QStringLiteral("Vysoká");
    r[PravdepodobnostPopis] = QStringLiteral("Častá");
    r[FrekvencePopis] = QStringLiteral("Denně");
    r[OpatreniTermin] = QStringLiteral("15.06.2025");
    r.oopp = {{QStringLiteral("Rukavice"), QStringLiteral("a")}, {QStringLiteral("Brýle"), QStringLiteral("n")}};
    r.ukoly = {{QStringLiteral("Zakrýt hranu"), QStringLiteral("01.07.2025"), QStringLiteral("Novák")}};
    return r;
}

qint64 ulozNove(kdb::Database& db, const Riziko& r)
{
    SkriptKomunikace s;
    Ulozeni u;
    u.rezim = Rezim::Novy;
    u.puvodni = novy();
    u.aktualni = r;
    const Vysledek v = uloz(db, u, s);
    if (v.konec != Vysledek::Ulozeno || !v.noveId) {
        QTest::qFail(qPrintable(QStringLiteral("the new risk was not saved: ") + s.texty().join(QLatin1Char('|'))),
                     __FILE__, __LINE__);
        return 0;
    }
    return *v.noveId;
}

QString otisk(kdb::Database& db)
{
    QStringList t;
    for (const char* sql : {"SELECT group_concat(id_riziko || ':' || coalesce(poznamky,'') || ':' || coalesce(system,'') "
                            "|| ':' || coalesce(opatreni_splneno,'') || ':' || coalesce(oopp_poskytnute,''), ';') FROM "
                            "(SELECT * FROM kalvem ORDER BY id_riziko)",
                            "SELECT group_concat(id_riziko || ':' || oop || ':' || oop_poskytnuto, ';') FROM "
                            "(SELECT * FROM oop_kalvem ORDER BY id_riziko, oop)",
                            "SELECT group_concat(id_riziko || ':' || ukol, ';') FROM "
                            "(SELECT * FROM dilci_ukoly ORDER BY rowid)",
                            "SELECT group_concat(id_riziko || ':' || algoritmus, ';') FROM kalvem_uzavrene"})
        t << db.scalarText(QString::fromLatin1(sql)).value_or(QString());
    return t.join(QLatin1Char('|'));
}

void bezKontrolyDat(kdb::Database& db, const QString& tabulka)
{
    QString sql = db.scalarText(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
                                tabulka)
                      .value_or(QString());
    const qsizetype delka = sql.size();
    sql.remove(QRegularExpression(QStringLiteral(R"re( CHECK \("(\w+)" IS NULL OR date\("\1", '\+0 days'\) IS "\1"\))re")));
    if (sql.size() == delka)
        QTest::qFail("the table has no date check", __FILE__, __LINE__);
    db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO puvodni_tabulka").arg(tabulka));
    db.execute(sql);
    db.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM puvodni_tabulka").arg(tabulka));
    db.execute(QStringLiteral("DROP TABLE puvodni_tabulka"));
}

void ulozDatum(kdb::Database& db, qint64 id, const QString& sloupec, const std::optional<QString>& text)
{
    const QString tabulka = sloupec == QLatin1String("termin") ? QStringLiteral("dilci_ukoly") : QStringLiteral("kalvem");
    db.execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id_riziko = ?").arg(tabulka, sloupec), text, id);
    db.execute(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
}

QString ulozeno(kdb::Database& db, qint64 id, const QString& sloupec)
{
    const QString sql = sloupec == QLatin1String("termin")
        ? QStringLiteral("SELECT group_concat(coalesce(termin, '<null>'), '|') FROM "
                         "(SELECT termin FROM dilci_ukoly WHERE id_riziko = ? ORDER BY rowid)")
        : QStringLiteral("SELECT %1 FROM kalvem WHERE id_riziko = ?").arg(sloupec);
    return db.scalarText(sql, id).value_or(QStringLiteral("<null>"));
}

qint64 neuplneRadky(kdb::Database& db, const std::optional<QString>& prazdne)
{
    Riziko r = uplne();
    r.ukoly.push_back({QStringLiteral("Školení"), QStringLiteral("02.07.2025"), QStringLiteral("Dvořák")});
    r.ukoly.push_back({QStringLiteral("Bez úkolu"), QStringLiteral("03.07.2025"), QStringLiteral("Svoboda")});
    const qint64 id = ulozNove(db, r);
    // An empty text only another program writes: the tables refuse it.
    db.execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    db.execute(QStringLiteral("UPDATE dilci_ukoly SET zodpovida = ? WHERE ukol = ?"), prazdne, QStringLiteral("Školení"));
    db.execute(QStringLiteral("UPDATE dilci_ukoly SET ukol = ? WHERE ukol = ?"), prazdne, QStringLiteral("Bez úkolu"));
    db.execute(QStringLiteral("UPDATE oop_kalvem SET oop_poskytnuto = ? WHERE oop = ?"), prazdne, QStringLiteral("Brýle"));
    db.execute(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
    return id;
}

QString radky(kdb::Database& db, qint64 id)
{
    const QString oopp = db.scalarText(QStringLiteral("SELECT group_concat(oop || ':' || coalesce(oop_poskytnuto, '<null>'), ';') "
                                                      "FROM (SELECT * FROM oop_kalvem WHERE id_riziko = ? ORDER BY oop)"),
                                       id)
                             .value_or(QString());
    const QString ukoly =
        db.scalarText(QStringLiteral("SELECT group_concat(coalesce(ukol, '<null>') || '|' || coalesce(termin, '<null>') || '|' "
                                     "|| coalesce(zodpovida, '<null>'), ';') "
                                     "FROM (SELECT * FROM dilci_ukoly WHERE id_riziko = ? ORDER BY rowid)"),
                      id)
            .value_or(QString());
    return oopp + QStringLiteral(" / ") + ukoly;
}

} // namespace data
