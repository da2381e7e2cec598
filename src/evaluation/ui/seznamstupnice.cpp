/*
 * Builds the list windows of the three scales and of the risk levels on top of OknoSeznamu.
 * popisSeznamu holds their four descriptions. nastaveni turns one description into grid settings:
 * the columns, the row query through hodnoceni::nactiSeznam, the row key, and accessors that use
 * member pointers to keep the highlighted key and the row after deletion in the evaluation state.
 * texty and radek convert between a Radek and the grid's three-column text row. rodina builds the
 * popup family that writes the mode word and the row into that state.
 */
#include "evaluation/ui/seznamstupnice.h"

#include "catalogues/seznam.h"
#include "db/database.h"
#include "frame/relace.h"
#include "ui/popupy.h"

using hodnoceni::Druh;
using hodnoceni::Radek;

namespace {

// The row as the list's grid holds it: column 0 stays empty.
QStringList texty(const Radek& r)
{
    // Column 1 holds the value and column 2 the description; radek reads them back by the same
    // indexes.
    return {QString(), r.hodnota, r.popis};
}

Radek radek(const QStringList& texty)
{
    // value() yields an empty string for a missing index, so a short row gives empty fields rather
    // than an out-of-range access.
    return {texty.value(1), texty.value(2)};
}

SeznamMrizka::Nastaveni nastaveni(Relace& relace, const SeznamStupnice::Popis& p)
{
    const hodnoceni::PopisStupnice& d = hodnoceni::popis(p.druh);
    // The column names are plain Latin-1 text, while the captions are decoded as UTF-8 because
    // they contain Czech letters.
    const QString hodnota = QString::fromLatin1(d.sloupecHodnoty);
    const QString popis = QString::fromLatin1(d.sloupecPopisu);
    const QString titulekHodnoty = QString::fromUtf8(p.titulekHodnoty);
    const QString titulekPopisu = QString::fromUtf8(p.titulekPopisu);
    const Druh druh = p.druh;

    SeznamMrizka::Nastaveni s;
    // Relace is captured by reference and the database is fetched anew on each call, so the Relace
    // must outlive the window.
    s.databaze = [&relace] { return relace.dbHlavni.get(); };
    s.mrizka = p.mrizka;
    s.sloupce = {{QString(), 1, QString()},
                 {titulekHodnoty, p.sirkaHodnoty, hodnota, titulekHodnoty, Qt::AlignRight},
                 {titulekPopisu, 4800, popis, titulekPopisu}};
    s.vychoziPole = hodnota;
    s.radky = [druh, popis](kdb::Database& db, const QString& pole, bool vzestupne) {
        std::vector<QStringList> radky;
        // A press on the description column sorts by index 1; any other column sorts by index 0,
        // the value.
        for (const Radek& r : hodnoceni::nactiSeznam(db, druh, pole == popis ? 1 : 0, vzestupne))
            radky.push_back(texty(r));
        return radky;
    };
    s.klic = [druh](const QStringList& r) { return hodnoceni::klic(druh, radek(r)); };
    s.vyberRadek = ciselniky::vyberRadek;
    // The member pointer picks which field of the shared state this list reads and writes; for
    // example, the severity list uses AktivniZavaznost.
    s.aktivni = [a = p.aktivni] { return stavHodnoceni().*a; };
    s.nastavAktivni = [a = p.aktivni](const QString& klic) { stavHodnoceni().*a = klic; };
    s.radekPoVymazani = [r = p.radek] { return stavHodnoceni().*r; };
    s.nastavRadekPoVymazani = [r = p.radek](int radek) { stavHodnoceni().*r = radek; };
    s.popup = [menu = QString::fromLatin1(p.menu)](const QPoint& kde, bool bezDat) {
        popupy::ukaz(menu, kde, bezDat);
    };
    // Left of column 1's right edge the value orders the list, from the edge on the
    // description, however far right the press is.
    s.hranaPatriPravemu = true;
    s.zaPoslednimPosledni = true;
    s.sloupecSipkyJinak = 1;
    return s;
}

} // namespace

SeznamStupnice::SeznamStupnice(Relace& relace, const Popis& popis, QWidget* parent)
    : OknoSeznamu(nastaveni(relace, popis), parent)
    , m_p(popis)
{
    setObjectName(QString::fromLatin1(m_p.okno));
    setWindowTitle(QString::fromUtf8(m_p.titulek));
    // Load: ordered by the value, ascending (the list starts so).
    nastavVelikost(m_p.sirka, m_p.vyska);
}

// A grid with no current row gives an empty list, which becomes nullopt.
std::optional<Radek> SeznamStupnice::aktualniRadek() const
{
    const QStringList r = seznam()->aktualniRadek();
    if (r.isEmpty())
        return std::nullopt;
    return radek(r);
}

popupy::Rodina SeznamStupnice::rodina(const Popis& popis)
{
    return {QString::fromLatin1(popis.menu), QString::fromLatin1(popis.okno), QString::fromLatin1(popis.mrizka),
            QString::fromLatin1(popis.editor), [r = popis.rezim](const QString& slovo) { stavHodnoceni().*r = slovo; },
            [r = popis.radek](int radek) { stavHodnoceni().*r = radek; }};
}

namespace {

using S = StavHodnoceni;

// The three scales share the value caption "Hodnota", a value column 1140 twips wide and a window
// of 6165 by 2445 twips. Only their names, captions and state members differ.
SeznamStupnice::Popis stupnice(Druh d, const char* okno, const char* titulek, const char* mrizka, const char* menu,
                               const char* editor, const char* sloupec, QString S::*aktivni, int S::*radek,
                               QString S::*rezim)
{
    return {d, okno, titulek, mrizka, menu, editor, "Hodnota", 1140, sloupec, 6165, 2445, aktivni, radek, rezim};
}

} // namespace

const SeznamStupnice::Popis& popisSeznamu(Druh druh)
{
    // The table is static, so the references returned below stay valid for the life of the
    // program.
    static const SeznamStupnice::Popis popisy[] = {
        stupnice(Druh::Zavaznost, "frmZavaznostGrd", "Závažnost - přehled", "grdZava", "mnuZavaGrd", "frmZavaznost",
                 "Závažnost", &S::AktivniZavaznost, &S::RadekZavaznost, &S::RezimZavaznost),
        stupnice(Druh::Pravdepodobnost, "frmPravdepodobnostGrd", "Pravděpodobnost - přehled", "grdPrav", "mnuPravGrd",
                 "frmPravdepodobnost", "Pravděpodobnost", &S::AktivniPravdepodobnost, &S::RadekPravdepodobnost,
                 &S::RezimPravdepodobnost),
        stupnice(Druh::Frekvence, "frmFrekvenceGrd", "Frekvence - přehled", "grdFrek", "mnuFrekGrd", "frmFrekvence",
                 "Frekvence", &S::AktivniFrekvence, &S::RadekFrekvence, &S::RezimFrekvence),
        {Druh::Uroven, "frmUrovneGrd", "Úrovně kalvem - přehled", "grdUrov", "mnuUrovGrd", "frmUrovne", "Riziko od", 1340,
         "Úroveň kalvem", 6365, 2445, &S::AktivniUroven, &S::RadekUroven, &S::RezimUroven},
    };
    for (const SeznamStupnice::Popis& p : popisy)
        if (p.druh == druh)
            return p;
    // An unknown kind falls back to the severity description.
    return popisy[0];
}

frmZavaznostGrd::frmZavaznostGrd(Relace& relace, QWidget* parent)
    : SeznamStupnice(relace, popisSeznamu(Druh::Zavaznost), parent)
{
}

frmPravdepodobnostGrd::frmPravdepodobnostGrd(Relace& relace, QWidget* parent)
    : SeznamStupnice(relace, popisSeznamu(Druh::Pravdepodobnost), parent)
{
}

frmFrekvenceGrd::frmFrekvenceGrd(Relace& relace, QWidget* parent)
    : SeznamStupnice(relace, popisSeznamu(Druh::Frekvence), parent)
{
}

frmUrovneGrd::frmUrovneGrd(Relace& relace, QWidget* parent)
    : SeznamStupnice(relace, popisSeznamu(Druh::Uroven), parent)
{
}
