#pragma once

#include "db/database.h"
#include "export/exportrizik.h"
#include "export/sesit.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

// The pieces of the risk sheets that the formatted and the plain export share: typed cell
// values, requirement texts, progress calls, the prepared first sheet and the row count made
// before anything is written.
namespace listyrizik {

using exportrizik::Prubeh;

// Columns of the formatted sheet.
enum { A, B, C, D, E };

// The widths of the formatted sheet's columns A to D (character units).
constexpr double SIRKY_FORMATOVANE[] = {9.57, 10.57, 9.57, 51.57};

// Cislo: a number of the register, written with the digits a Single holds; Id: a risk's
// id, written as the engine holds it, beyond the digits of a Single too (as the register's
// text where no cell holds that number).
enum class Druh { Text, Cislo, Id, Datum, Legislativa, Pozadavek };

inline const QString MEZERA = QStringLiteral(" ");

QString bezCr(QString t);

void pis(sesit::List& l, int radek, int sloupec, const QString& t);

// A typed value of a stored column: numbers and dates with their types, texts as texts.
// Returns the text the value shows (for the row height); NULL gives std::nullopt.
std::optional<QString> pisHodnotu(sesit::List& l, int radek, int sloupec, const kdb::Statement& s, int i,
                                  Druh druh);

// The requirement text of a requirement id: the four pieces joined; nullopt without a row.
class Pozadavky {
public:
    explicit Pozadavky(kdb::Database& db);
    // `nullJakoMezera`: a missing piece counts as one blank (the plain sheet), else as "".
    std::optional<QString> text(qint64 id, bool nullJakoMezera, bool* prvniNull = nullptr);

private:
    kdb::Statement m_s;
};

void dopust(const Prubeh& p);
void popis(const Prubeh& p, const QString& t);
void hodnota(const Prubeh& p, int i);
void zapsano(const Prubeh& p, int n, int m);

// The first sheet "Kalvem" with its column widths, the wrapped helper column E and the
// merged band A1:D1.
void pripravList(sesit::List& l);

// What one risk brings to the sheets: whether its requirement exists and how many
// regulations, items of equipment and sub-tasks the export will list for it.
struct PoctyRizika {
    bool pozadavek = false;
    qint64 predpisy = 0, oopp = 0, ukoly = 0;
};

// A risk's id as the rows of its sub-tasks and equipment hold it, to find them (navaz()).
// The register reads an id as a double: a whole number beyond 2^53 that another program
// stored in the column of real numbers is read rounded (2^53 + 1 as 2^53), while the indexes
// keep it whole and compare it exactly; such an id is the whole number itself here.
struct KlicRizika {
    enum class Druh { Zadny, Cislo, Cele, Text } druh = Druh::Zadny; // Zadny: finds no row
    double cislo = 0;
    qint64 cele = 0;
    QString text;
};

// Binds a risk's id as parameter `i` of a query of its rows.
void navaz(kdb::Statement& s, int i, const KlicRizika& k);

// Reads the ids of the risks an export lists, by their rows (rowid).
class KlicePodleRadku {
public:
    explicit KlicePodleRadku(kdb::Database& db);
    // The id of the risk of row `rowid`, its current row in `s`, whose id is at column `i`.
    KlicRizika klic(const kdb::Statement& s, int i, qint64 rowid);
    // Whether the id read as `v` may be a whole number that the read rounded.
    static bool moznaZaokrouhlene(double v);

private:
    // The whole number that the risk of row `rowid` holds where its id reads as `v`.
    std::optional<qint64> cele(double v, qint64 rowid);

    kdb::Database& m_db;
    std::optional<kdb::Statement> m_hledej;
};

// Counts the rows of an export before anything is made, with the same matches as the
// queries that write them. `pridej` gets every listed risk that exists, once for each time
// it is listed. The risks are counted in batches: one read per batch, not per risk.
// The risks are given by their rows (rowid), as the register lists them.
template <typename Pridej>
void pocitejRadky(kdb::Database& db, const std::vector<qint64>& rizika, const Prubeh& p, Pridej pridej)
{
    constexpr int DAVKA = 64;
    QString sql = QStringLiteral(
        "SELECT k.rowid, k.id_riziko, EXISTS (SELECT 1 FROM pozadavky WHERE pozadavek_id = round(k.pozadavek_id)), "
        "CASE WHEN k.pozadavek_id IS NULL OR round(k.pozadavek_id) = 0 THEN 0 ELSE (SELECT count(*) FROM pozadavky_predpisy l JOIN predpisy p "
        "ON p.predpis_id = l.predpis_id WHERE l.pozadavek_id = round(k.pozadavek_id)) END, "
        "(SELECT count(*) FROM oop_kalvem o WHERE o.id_riziko = k.id_riziko), "
        "(SELECT count(*) FROM dilci_ukoly u WHERE u.id_riziko = k.id_riziko) "
        "FROM kalvem k WHERE k.rowid IN (?");
    for (int i = 1; i < DAVKA; ++i)
        sql += QStringLiteral(", ?");
    sql += QLatin1Char(')');
    kdb::Statement s = db.prepare(sql);
    KlicePodleRadku klice(db);
    std::optional<kdb::Statement> oopp, ukoly; // for an id the read rounded
    QHash<qint64, PoctyRizika> davka;
    for (std::size_t od = 0; od < rizika.size(); od += DAVKA) {
        // The window system runs now and then; no read is open meanwhile.
        if (od > 0 && od % (4 * DAVKA) == 0)
            dopust(p);
        const std::size_t do_ = std::min(rizika.size(), od + DAVKA);
        for (int i = 0; i < DAVKA; ++i)
            s.bind(i + 1, rizika[std::min(od + std::size_t(i), do_ - 1)]);
        davka.clear();
        while (s.next()) {
            PoctyRizika& n = davka[s.integer(0)];
            n.pozadavek = s.integer(2) != 0;
            n.predpisy = s.integer(3);
            n.oopp = s.integer(4);
            n.ukoly = s.integer(5);
            if (s.druh(1) != kdb::Statement::Druh::Cislo || !KlicePodleRadku::moznaZaokrouhlene(s.real(1)))
                continue;
            // The subqueries compared the rounded id: counted again with the one the rows hold.
            const KlicRizika k = klice.klic(s, 1, s.integer(0));
            if (!oopp) {
                oopp.emplace(db.prepare(QStringLiteral("SELECT count(*) FROM oop_kalvem WHERE id_riziko = ?")));
                ukoly.emplace(db.prepare(QStringLiteral("SELECT count(*) FROM dilci_ukoly WHERE id_riziko = ?")));
            }
            for (auto [dotaz, pocet] : {std::pair{&*oopp, &n.oopp}, std::pair{&*ukoly, &n.ukoly}}) {
                navaz(*dotaz, 1, k);
                *pocet = dotaz->next() ? dotaz->integer(0) : 0;
                dotaz->reset();
            }
        }
        for (std::size_t i = od; i < do_; ++i) {
            const auto it = davka.constFind(rizika[i]);
            if (it != davka.constEnd())
                pridej(*it);
        }
    }
}

// Throws sesit::Chyba (Preteceni) when a sheet cannot hold `radku` rows.
void nevejdeSe(qint64 radku);

} // namespace listyrizik
