#include "catalogues/ui/seznamciselniku.h"

#include "catalogues/seznam.h"
#include "catalogues/ui/promennerodiny.h"
#include "db/database.h"
#include "frame/relace.h"
#include "ui/napoveda.h"
#include "ui/popupy.h"

#include <QHeaderView>

namespace {

SeznamMrizka::Nastaveni nastaveni(Relace& relace, const ciselniky::Ciselnik& c, const SeznamCiselniku::Popis& p)
{
    SeznamMrizka::Nastaveni s;
    s.databaze = [&relace] { return relace.dbHlavni.get(); };
    s.mrizka = p.mrizka;
    s.sloupce = {{QString(), 1, QString()}};
    const bool dvaSloupce = c.seznam.size() > 1;
    for (size_t i = 0; i < p.sloupce.size() && i < c.seznam.size(); ++i) {
        // A one-column list has no other column to pick: a header press keeps its order.
        s.sloupce.push_back({QString::fromUtf8(p.sloupce[i].titulek), p.sloupce[i].sirka,
                             dvaSloupce ? QString::fromLatin1(c.seznam[i].pole) : QString(),
                             QString::fromUtf8(c.seznam[i].slovo)});
    }
    s.vychoziPole = QString::fromLatin1(c.seznam.front().pole);
    s.radky = [&c](kdb::Database& db, const QString& pole, bool vzestupne) {
        int sloupec = 0; // only the catalogue's own columns can order the list
        for (size_t i = 0; i < c.seznam.size(); ++i) {
            if (pole == QLatin1String(c.seznam[i].pole))
                sloupec = int(i);
        }
        std::vector<QStringList> radky = ciselniky::nactiSeznam(db, c, sloupec, vzestupne);
        for (QStringList& r : radky)
            r.prepend(QString()); // the hidden key column stays empty
        return radky;
    };
    s.klic = [&c](const QStringList& r) { return ciselniky::klicRadku(c.klic, r.mid(1)); };
    s.vyberRadek = ciselniky::vyberRadek;
    const PromenneRodiny v = promenneRodiny(c.druh);
    s.aktivni = [a = v.aktivni] { return stavCiselniku().*a; };
    s.nastavAktivni = [a = v.aktivni](const QString& klic) { stavCiselniku().*a = klic; };
    s.radekPoVymazani = [r = v.radek] { return stavCiselniku().*r; };
    s.nastavRadekPoVymazani = [r = v.radek](int radek) { stavCiselniku().*r = radek; };
    s.popup = [menu = QString::fromLatin1(p.menu)](const QPoint& kde, bool bezDat) {
        popupy::ukaz(menu, kde, bezDat);
    };
    s.hranaPatriPravemu = c.hranaPatriDruhemu;
    s.zaPoslednimPosledni = true;
    s.sloupecSipkyJinak = 1;
    return s;
}

} // namespace

SeznamCiselniku::SeznamCiselniku(Relace& relace, const Popis& popis, QWidget* parent)
    : OknoSeznamu(nastaveni(relace, ciselniky::popis(popis.druh), popis), parent)
    , m_c(ciselniky::popis(popis.druh))
    , m_p(popis)
{
    setObjectName(QString::fromLatin1(m_p.okno));
    setWindowTitle(QString::fromUtf8(m_p.titulek));
    napovedaNaF1(this);
    // A single column fills the view exactly, so that its sort indicator stays in sight.
    if (m_p.sloupce.size() == 1)
        mrizka()->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    // Load: the list starts sorted by its first column, ascending.
    nastavVelikost(m_p.sirka, m_p.vyska);
    SelFix = QString::fromUtf8(m_c.seznam.front().slovo);
}

popupy::Rodina SeznamCiselniku::rodina(const Popis& popis)
{
    const PromenneRodiny v = promenneRodiny(popis.druh);
    return {QString::fromLatin1(popis.menu), QString::fromLatin1(popis.okno), QString::fromLatin1(popis.mrizka),
            QString::fromLatin1(popis.editor), [r = v.rezim](const QString& slovo) { stavCiselniku().*r = slovo; },
            [r = v.radek](int radek) { stavCiselniku().*r = radek; }};
}

QStringList SeznamCiselniku::aktualniRadek() const
{
    return seznam()->aktualniRadek().mid(1);
}
