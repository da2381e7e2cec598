#include "catalogues/ulozeni.h"

#include "core/nezdarzapisu.h"
#include "core/prevody.h"
#include "db/database.h"

namespace ciselniky {

namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

QString ident(const char* s)
{
    return QLatin1Char('"') + QString::fromLatin1(s) + QLatin1Char('"');
}

QString otevrena()
{
    return QStringLiteral(" AND ") + QString::fromLatin1(kdb::OTEVRENE_RIZIKO);
}

// "a" = ? AND "b" = ? over the first `pocet` key columns.
QString podminka(const Ciselnik& c, int pocet)
{
    QStringList casti;
    for (int i = 0; i < pocet; ++i)
        casti << ident(c.sloupce[size_t(i)]) + QStringLiteral(" = ?");
    return casti.join(QStringLiteral(" AND "));
}

QString vycetSloupcu(const Ciselnik& c)
{
    QStringList s;
    for (const char* n : c.sloupce)
        s << ident(n);
    return s.join(QStringLiteral(", "));
}

kdb::Statement pripravS(kdb::Database& db, const QString& sql, const QStringList& hodnoty)
{
    kdb::Statement s = db.prepare(sql);
    for (int i = 0; i < hodnoty.size(); ++i)
        s.bind(i + 1, hodnoty[i]);
    return s;
}

qint64 pocet(kdb::Database& db, const Pouziti& p, const QString& hodnota)
{
    QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(ident(p.tabulka), ident(p.sloupec));
    if (p.jenOtevrena)
        sql += otevrena();
    return db.count(sql, hodnota);
}

void zprava(Komunikace& k, const Text& t)
{
    k.zprava(q(t.text), q(t.titulek), t.ikona);
}

bool otazka(Komunikace& k, const Text& t)
{
    return k.otazka(q(t.text), q(t.titulek), t.ikona);
}

// Whether a check applies in this save.
bool plati(Kdy kdy, Rezim rezim, const QStringList& T, const QStringList& K)
{
    if (kdy == Kdy::Vzdy || rezim == Rezim::Novy)
        return true;
    if (rezim != Rezim::Upravit)
        return false;
    const bool prvni = T.value(0) != K.value(0);
    const bool druhy = T.value(1) != K.value(1);
    switch (kdy) {
    case Kdy::ZmenaPrvniho:
        return prvni;
    case Kdy::ZmenaDruheho:
        return druhy;
    case Kdy::ZmenaObou:
        return prvni && druhy;
    case Kdy::Vzdy:
        break;
    }
    return true;
}

// True when the check refuses the entry.
bool odmita(kdb::Database& db, const Ciselnik& c, const Kontrola& ko, const QStringList& T)
{
    if (ko.typ == Kontrola::Prazdne)
        return T.value(ko.pole.front()).isEmpty();

    QStringList casti, hodnoty, sloupce;
    for (int i : ko.pole) {
        casti << ident(c.sloupce[size_t(i)]) + QStringLiteral(" = ?");
        sloupce << ident(c.sloupce[size_t(i)]);
        hodnoty << T.value(i);
    }
    const QString kde = casti.join(QStringLiteral(" AND "));
    kdb::Statement pocetS =
        pripravS(db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(ident(c.tabulka), kde), hodnoty);
    if (!pocetS.next() || pocetS.integer(0) == 0)
        return false;
    if (!ko.presne)
        return true;
    // The engine matches without regard to letter case; a name that differs from the
    // stored one only in letter case counts as new. Every matching row is compared, so a
    // column without a key of its own cannot hide an exact twin behind a case variant.
    kdb::Statement radky = pripravS(
        db, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(sloupce.join(QStringLiteral(", ")), ident(c.tabulka), kde),
        hodnoty);
    while (radky.next()) {
        bool stejne = true;
        for (int j = 0; j < int(ko.pole.size()); ++j)
            stejne = stejne && prevody::orizni(radky.text(j)) == hodnoty[j];
        if (stejne)
            return true;
    }
    return false;
}

} // namespace

std::optional<QStringList> nactiZaznam(kdb::Database& db, const Ciselnik& c, const QStringList& otevreno)
{
    // The row is found by its primary key: the pair for hazard kinds, the first text
    // otherwise (a regulation type by its name, since its abbreviation has no key).
    const int klicu = c.klic == Klic::Obe ? 2 : 1;
    QStringList hodnoty;
    for (int i = 0; i < klicu; ++i)
        hodnoty << prevody::orizni(otevreno.value(i));
    kdb::Statement s = pripravS(db,
                                QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
                                    .arg(vycetSloupcu(c), ident(c.tabulka), podminka(c, klicu)),
                                hodnoty);
    if (!s.next())
        return std::nullopt;
    QStringList texty;
    for (size_t i = 0; i < c.sloupce.size(); ++i)
        texty << s.text(int(i));
    return texty;
}

Vysledek uloz(kdb::Database& db, const Ciselnik& c, const Ulozeni& u, Komunikace& k)
{
    Vysledek v;
    if (u.rezim == Rezim::Zobrazit) { // nothing to save in a shown entry
        v.zavrit = true;
        return v;
    }
    const int n = int(c.sloupce.size());
    QStringList T, K;
    for (int i = 0; i < n; ++i) {
        T << prevody::orizni(u.pole.value(i));
        K << prevody::orizni(u.otevreno.value(i));
    }

    int chyba = 0;
    bool hlasiRelace = false;
    try {
        const kdb::PrikazZapisu prikaz;
        auto kontroluj = [&](bool prazdne) {
            for (const Kontrola& ko : c.kontroly) {
                if ((ko.typ == Kontrola::Prazdne) != prazdne && c.prazdneNejdrive)
                    continue;
                if (!plati(ko.kdy, u.rezim, T, K) || !odmita(db, c, ko, T))
                    continue;
                zprava(k, ko.zprava);
                v.fokus = ko.pole.front();
                v.oznacit = ko.oznacit;
                return false;
            }
            return true;
        };

        if (c.prazdneNejdrive && !kontroluj(true))
            return v;

        const bool hlidat = c.nezmeneno == Nezmeneno::KromeMazani ? u.rezim != Rezim::Vymazat
                                                                   : u.rezim == Rezim::Upravit;
        if (hlidat && T == K) {
            v.zavrit = true;
            return v;
        }

        if (!kontroluj(false))
            return v;

        bool smazatZavisle = false;
        if (u.rezim == Rezim::Vymazat) {
            qint64 blokuje = 0;
            for (const Pouziti& p : c.blokujiSmazani)
                blokuje += pocet(db, p, T[0]);
            if (blokuje != 0) {
                zprava(k, c.nelzeSmazat);
                return v;
            }
            if (c.zavisle && pocet(db, {c.zavisle->tabulka, c.zavisle->sloupec, false}, T[0]) != 0) {
                if (!otazka(k, c.zavisle->otazka))
                    return v;
                smazatZavisle = true;
            }
        }

        bool prenest = false;
        if (u.rezim == Rezim::Upravit && T[0] != K[0]) {
            qint64 pouzito = 0;
            for (const Pouziti& p : c.pouzitiPriPrejmenovani)
                pouzito += pocet(db, p, K[0]);
            if (pouzito != 0) {
                if (!otazka(k, c.pozorPrejmenovani))
                    return v;
                prenest = true;
            }
        }

        if (u.rezim == Rezim::Upravit && c.aktivniPredUpravou)
            v.aktivni = klicRadku(c.klic, T);

        int zmeneno = 0;
        {
            kdb::Transaction tr(db);
            if (smazatZavisle)
                db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                               .arg(ident(c.zavisle->tabulka), ident(c.zavisle->sloupec)),
                           T[0]);
            if (prenest) {
                // Row by row as the rows allow: a row whose key the new text would
                // duplicate keeps the old text.
                for (const Prenos& p : c.prenosy) {
                    QString sql = QStringLiteral("UPDATE OR IGNORE %1 SET %2 = ? WHERE %2 = ?")
                                      .arg(ident(p.tabulka), ident(p.sloupec));
                    QStringList hodnoty{T[0], K[0]};
                    if (p.jenOtevrena)
                        sql += otevrena();
                    if (p.omezeni) {
                        sql += QStringLiteral(" AND %1 = ?").arg(ident(p.omezeni));
                        hodnoty << K.value(1);
                    }
                    pripravS(db, sql, hodnoty).execute();
                }
            }

            QString sql;
            QStringList hodnoty;
            switch (u.rezim) {
            case Rezim::Novy: {
                QStringList otazniky;
                for (int i = 0; i < n; ++i)
                    otazniky << QStringLiteral("?");
                sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(ident(c.tabulka), vycetSloupcu(c), otazniky.join(QStringLiteral(", ")));
                hodnoty = T;
                break;
            }
            case Rezim::Upravit: {
                QStringList nastav;
                for (int i = 0; i < n; ++i)
                    nastav << ident(c.sloupce[size_t(i)]) + QStringLiteral(" = ?");
                sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                          .arg(ident(c.tabulka), nastav.join(QStringLiteral(", ")), podminka(c, n));
                hodnoty = T + K;
                break;
            }
            case Rezim::Vymazat:
                // The entry as the (locked) fields show it.
                sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(ident(c.tabulka), podminka(c, n));
                hodnoty = u.pole.mid(0, n);
                break;
            case Rezim::Zobrazit:
                break;
            }
            zmeneno = pripravS(db, sql, hodnoty).execute();
            if (zmeneno == 1)
                tr.commit();
        }
        if (zmeneno == 1) {
            v.aktivni = klicRadku(c.klic, u.pole);
            v.zapsano = true;
            v.zavrit = true;
            return v;
        }
    } catch (const kdb::DbError& e) {
        chyba = e.kod();
        hlasiRelace = e.jePoskozeny();
    }
    // Everything the save wrote has been rolled back.
    if (!hlasiRelace)
        k.zprava(textNezdaruZapisu(chyba), TITULEK_NEZDARU_ZAPISU, Ikona::Vykricnik);
    v.zavrit = true;
    return v;
}

} // namespace ciselniky
