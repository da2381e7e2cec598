#include "regulations/ui/prehledpredpisu.h"

#include "catalogues/seznam.h"
#include "core/nezdarzapisu.h"
#include "db/database.h"
#include "frame/relace.h"
#include "regulations/predpisy.h"
#include "ui/prompts.h"

namespace {

SeznamMrizka::Nastaveni nastaveni(Relace& relace, PrehledPredpisu::Nastaveni n)
{
    SeznamMrizka::Nastaveni s;
    s.databaze = [&relace] { return relace.dbHlavni.get(); };
    s.mrizka = "grdPredpis";
    s.sloupce = {{QString(), 1, QString()},
                 {QStringLiteral("Číslo"), 1500, QStringLiteral("cislo")},
                 {QStringLiteral("Typ"), 1500, QStringLiteral("typ")},
                 {QStringLiteral("Název"), 3000, QStringLiteral("nazev")},
                 {QStringLiteral("Vydáno"), 1000, QStringLiteral("vydano")},
                 {QStringLiteral("Poznámka"), 8000, QStringLiteral("poznamka")}};
    s.vychoziPole = QStringLiteral("cislo");
    s.radky = [](kdb::Database& db, const QString& pole, bool vzestupne) {
        std::vector<QStringList> radky;
        for (const predpisy::Predpis& p : predpisy::nactiSeznam(db, pole, vzestupne))
            radky.push_back(predpisy::textyRadku(p));
        return radky;
    };
    s.chybaCteni = [](const kdb::DbError& e) {
        if (!e.jePoskozeny())
            prompts().zprava(predpisy::textNezdaruCteni(e.kod()), TITULEK_NEZDARU_ZAPISU, Prompts::Ikona::Vykricnik);
    };
    s.vyberRadek = ciselniky::vyberRadek;
    s.aktivni = std::move(n.aktivni);
    s.nastavAktivni = std::move(n.nastavAktivni);
    s.radekPoVymazani = std::move(n.radekPoVymazani);
    s.nastavRadekPoVymazani = std::move(n.nastavRadekPoVymazani);
    s.popup = std::move(n.popup);
    // The regulation list lets the column that is current when a fill starts choose the
    // order of the next fill; the record window makes the key column current to read the
    // key, which leaves the order alone.
    s.poradiPodleAktualnihoSloupce = true;
    return s;
}

} // namespace

PrehledPredpisu::PrehledPredpisu(QWidget* okno, Relace& relace, Nastaveni n)
    : SeznamMrizka(okno, nastaveni(relace, std::move(n)))
{
}
