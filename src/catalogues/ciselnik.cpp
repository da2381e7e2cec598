/*
 * Describes six catalogue tables as data records. Each record gives the table and its columns with
 * lengths, the right that guards it, how the row key is formed and the list columns. It also gives
 * the input checks, the tables whose rows block deletion, the dependent rows offered for deletion,
 * the rename warnings and the tables a rename is carried into. popis builds all six once into a
 * static vector indexed by the numeric value of Druh, and vsechny lists the kinds in the same
 * order. klicRadku forms a row's key text from its column texts by the key rule.
 */
#include "catalogues/ciselnik.h"

#include "frame/prava.h"

namespace ciselniky {

namespace {

// Short name for the exclamation icon most messages use.
constexpr Ikona V = Ikona::Vykricnik;

Ciselnik pracovnici()
{
    // Value-initialised, so members not set below keep their defaults.
    Ciselnik c{};
    c.druh = Druh::Pracovnici;
    c.tabulka = "pracovnici";
    c.sloupce = {"pracovnik"};
    c.delky = {30};
    c.pravo = prava::Pracovnici;
    // The worker name alone is the row key.
    c.klic = Klic::Prvni;
    c.vynechano = "ostatní";
    c.seznam = {{"pracovnik", ""}};
    c.nezmeneno = Nezmeneno::KromeMazani;
    c.kontroly = {{Kontrola::Duplicita, {0}, true, Kdy::ZmenaPrvniho,
                   {"Tento pracovník/činnost již existuje !", "pracovník/činnost", V}, true}};
    // true, as in each blocking entry whose message speaks of unclosed risks; the equipment and
    // regulation entries, which have no closed state, use false.
    c.blokujiSmazani = {{"kalvem", "pracovnik", true}};
    c.nelzeSmazat = {"Tohoto pracovníka/činnost nelze smazat (je zaveden v neuzavřených položkách rizik) !!! ",
                     "Pracovník/činnost", V};
    // Rows in system_pracovnik do not block; the question icon marks the prompt asking whether to
    // delete them together with the worker.
    c.zavisle = Zavisle{"system_pracovnik", "pracovnik",
                        {"Tento pracovník/činnost je zaveden v systémech! Přejete si pracovníka/činnost vymazat ze "
                         "systémů a ze seznamu pracovníků/činností? ",
                         "Pracovník/činnost", Ikona::Otaznik}};
    c.pouzitiPriPrejmenovani = {{"kalvem", "pracovnik", false}, {"system_pracovnik", "pracovnik", false}};
    c.pozorPrejmenovani = {"Pozor, tento pracovník/činnost je používan !!! Pokud budete se změnou souhlasit, bude "
                           "provedena ve všech návazných objektech (s vyjímkou uzavřených rizik)",
                           "Pracovník/činnost", V};
    // A rename reaches kalvem with true, as the warning excludes closed risks, and
    // system_pracovnik with false.
    c.prenosy = {{"kalvem", "pracovnik", true, nullptr}, {"system_pracovnik", "pracovnik", false, nullptr}};
    c.aktivniPredUpravou = true;
    return c;
}

Ciselnik kategorie()
{
    Ciselnik c{};
    // Same shape as the workers, with the kind table as dependent rows.
    c.druh = Druh::Kategorie;
    c.tabulka = "nebezpeci_kategorie";
    c.sloupce = {"nebezpeci_kategorie"};
    c.delky = {50};
    c.pravo = prava::Kategorie;
    c.klic = Klic::Prvni;
    c.seznam = {{"nebezpeci_kategorie", ""}};
    c.nezmeneno = Nezmeneno::KromeMazani;
    c.kontroly = {{Kontrola::Duplicita, {0}, true, Kdy::ZmenaPrvniho,
                   {"Tato kategorie nebezpečí již existuje !", "Kategorie nebezpečí", V}, true}};
    c.blokujiSmazani = {{"kalvem", "nebezpeci_kategorie", true}};
    c.nelzeSmazat = {"Tuto kategorii nelze smazat (je zavedena v neuzavřených položkách rizik) !!! ",
                     "Kategorie nebezpečí", V};
    c.zavisle = Zavisle{"nebezpeci_kategorie_druh", "nebezpeci_kategorie",
                        {"Tato kategorie je zavedena v tabulce druhů nebezpečí! Přejete si vymazat kategorii a "
                         "odpovídající z druhy nebezpečí? ",
                         "kategorie nebezpečí", Ikona::Otaznik}};
    c.pouzitiPriPrejmenovani = {{"kalvem", "nebezpeci_kategorie", false},
                                {"nebezpeci_kategorie_druh", "nebezpeci_kategorie", false}};
    c.pozorPrejmenovani = {"Pozor, tato kategorie nebezpečí je používána !!! Pokud budete se změnou souhlasit, "
                           "bude provedena ve všech návazných objektech (s vyjímkou uzavřených rizik)",
                           "Kategorie nebezpečí", V};
    c.prenosy = {{"kalvem", "nebezpeci_kategorie", true, nullptr},
                 {"nebezpeci_kategorie_druh", "nebezpeci_kategorie", false, nullptr}};
    c.aktivniPredUpravou = true;
    return c;
}

Ciselnik druhNebezpeci()
{
    Ciselnik c{};
    c.druh = Druh::DruhNebezpeci;
    c.tabulka = "nebezpeci_kategorie_druh";
    // Two columns of up to 50 characters; with Klic::Obe both form the key.
    c.sloupce = {"nebezpeci_druh", "nebezpeci_kategorie"};
    c.delky = {50, 50};
    c.pravo = prava::DruhNebezpeci;
    c.klic = Klic::Obe;
    c.seznam = {{"nebezpeci_druh", "Druh"}, {"nebezpeci_kategorie", "Kategorie"}};
    c.hranaPatriDruhemu = false;
    c.nezmeneno = Nezmeneno::KromeMazani;
    // Both fields must be filled before the pair is checked for duplicates.
    c.kontroly = {
        {Kontrola::Prazdne, {0}, false, Kdy::ZmenaObou, {"Pole druh je nutno vyplnit !", "druh", V}, false},
        {Kontrola::Prazdne, {1}, false, Kdy::ZmenaObou, {"Pole kategorie je nutno zvolit !", "kategorie", V}, false},
        // The pair the engine finds is refused, also when it differs in letter case only.
        {Kontrola::Duplicita, {0, 1}, false, Kdy::ZmenaObou,
         {"Tento druh nebezpečí v příslušné kategorii již existuje !", "druh", V}, true},
    };
    // Any open risk with the kind's name blocks, whatever its category.
    c.blokujiSmazani = {{"kalvem", "nebezpeci_druh", true}};
    c.nelzeSmazat = {"Tento druh nebezpečí nelze smazat (je zaveden v neuzavřených položkách rizik) !!! ",
                     "Druh nebezpečí", V};
    // Only risks are searched on rename; the kind's own table is the one being edited.
    c.pouzitiPriPrejmenovani = {{"kalvem", "nebezpeci_druh", false}};
    c.pozorPrejmenovani = {"Pozor, tento druh nebezpečí je používán !!! Pokud budete se změnou souhlasit, bude "
                           "provedena ve všech neuzavřených položkách rizik.)",
                           "Druh nebezpečí", V};
    // A kind name may stand in several categories: the rename reaches only the risks of
    // the category whose kind is renamed.
    c.prenosy = {{"kalvem", "nebezpeci_druh", true, "nebezpeci_kategorie"}};
    c.aktivniPredUpravou = true;
    return c;
}

Ciselnik poskozeni()
{
    Ciselnik c{};
    c.druh = Druh::Poskozeni;
    c.tabulka = "poskozeni";
    c.sloupce = {"cast_tela"};
    c.delky = {50};
    c.pravo = prava::PoskozeniTela;
    c.klic = Klic::Prvni;
    c.seznam = {{"cast_tela", ""}};
    c.nezmeneno = Nezmeneno::KromeMazani;
    c.kontroly = {{Kontrola::Duplicita, {0}, true, Kdy::ZmenaPrvniho,
                   {"Předmět poškození již existuje !", "Předmět poškození", V}, true}};
    // The column is cast_tela here but poskozeni_cast_tela in kalvem, so the entries name the
    // other table's column.
    c.blokujiSmazani = {{"kalvem", "poskozeni_cast_tela", true}};
    c.nelzeSmazat = {"Tento Předmět poškození nelze smazat (je zavedena v neuzavřených položkách rizik) !!! ",
                     "Předmět poškození", V};
    c.pouzitiPriPrejmenovani = {{"kalvem", "poskozeni_cast_tela", false}};
    c.pozorPrejmenovani = {"Pozor, tento Předmět poškození je používán !!! Pokud budete se změnou souhlasit, bude "
                           "provedena ve všech neuzavřených položkách rizik.)",
                           "Předmět poškození", V};
    c.prenosy = {{"kalvem", "poskozeni_cast_tela", true, nullptr}};
    c.aktivniPredUpravou = true;
    return c;
}

Ciselnik oop()
{
    Ciselnik c{};
    c.druh = Druh::Oop;
    c.tabulka = "oop";
    c.sloupce = {"oop"};
    c.delky = {50};
    c.pravo = prava::OchranneProstredky;
    c.klic = Klic::Prvni;
    c.seznam = {{"oop", ""}};
    c.prazdneNejdrive = true;
    c.nezmeneno = Nezmeneno::KromeMazani;
    // Unlike the other single-column catalogues, an empty name is refused here, at every save.
    c.kontroly = {
        {Kontrola::Prazdne, {0}, false, Kdy::Vzdy, {"OOP je nutno vyplnit !", "OOP", V}, false},
        {Kontrola::Duplicita, {0}, true, Kdy::ZmenaPrvniho, {"Toto oop již existuje !", "OOP", V}, true},
    };
    // Equipment rows carry no completion dates: every risk counts, open or closed.
    c.blokujiSmazani = {{"oop_kalvem", "oop", false}};
    c.nelzeSmazat = {"Toto OOP nelze smazat (je použito v položkách rizik) !!! ", "OOP", V};
    c.pouzitiPriPrejmenovani = {{"oop_kalvem", "oop", false}};
    c.pozorPrejmenovani = {"Pozor, toto oop je používáno !!! Pokud budete se změnou souhlasit, bude provedena ve "
                           "všech položkách rizik.",
                           "OOP", V};
    // false, as in the blocking entry; the warning speaks of all risk items.
    c.prenosy = {{"oop_kalvem", "oop", false, nullptr}};
    c.aktivniPredUpravou = true;
    return c;
}

Ciselnik typPredpisu()
{
    Ciselnik c{};
    c.druh = Druh::TypPredpisu;
    c.tabulka = "typ";
    c.sloupce = {"typ", "zkratka"};
    // The abbreviation holds at most 2 characters.
    c.delky = {20, 2};
    c.pravo = prava::TypPredpisu;
    // The second column is the key: for {"Zákon", "Z"} klicRadku gives "Z".
    c.klic = Klic::Druhy;
    c.seznam = {{"typ", "Typ"}, {"zkratka", "Zkratka"}};
    c.hranaPatriDruhemu = true;
    c.nezmeneno = Nezmeneno::JenUprava;
    // Both fields are required at every save, and each is checked for duplicates on its own, so
    // two types cannot share an abbreviation.
    c.kontroly = {
        {Kontrola::Prazdne, {0}, false, Kdy::Vzdy, {"Typ předpisu musí být vyplněn !", "Typ předpisu", Ikona::Kriticka},
         false},
        {Kontrola::Prazdne, {1}, false, Kdy::Vzdy,
         {"Zkratka předpisu musí být vyplněna !", "Zkratka předpisu", Ikona::Kriticka}, false},
        {Kontrola::Duplicita, {0}, true, Kdy::ZmenaPrvniho, {"Tento typ již existuje !", "Typ", V}, true},
        {Kontrola::Duplicita, {1}, true, Kdy::ZmenaDruheho, {"Tato zkratka již existuje !", "Zkratka", V}, true},
    };
    // Regulations have no open or closed state: every one of them counts.
    c.blokujiSmazani = {{"predpisy", "typ", false}};
    c.nelzeSmazat = {"Tento typ nelze smazat (je použít v aktuálních předpisech) !!! ", "Typ", V};
    c.pouzitiPriPrejmenovani = {{"predpisy", "typ", false}};
    c.pozorPrejmenovani = {"Pozor, tento typ je používána !!! Pokud budete se změnou souhlasit, bude provedena ve "
                           "všech příslušných předpisech.)",
                           "Typ", V};
    c.prenosy = {{"predpisy", "typ", false, nullptr}};
    c.aktivniPredUpravou = false; // the dialog's load has set the key already
    return c;
}

} // namespace

const Ciselnik& popis(Druh druh)
{
    // Built on first call; at() throws std::out_of_range for an index past the sixth, and the
    // builders' order must follow the numeric values of Druh.
    static const std::vector<Ciselnik> vse = {pracovnici(), kategorie(),  druhNebezpeci(),
                                              poskozeni(),  oop(),        typPredpisu()};
    return vse.at(static_cast<size_t>(druh));
}

const std::vector<Druh>& vsechny()
{
    // Same order as the builders in popis.
    static const std::vector<Druh> d = {Druh::Pracovnici, Druh::Kategorie, Druh::DruhNebezpeci,
                                        Druh::Poskozeni,  Druh::Oop,       Druh::TypPredpisu};
    return d;
}

QString klicRadku(Klic klic, const QStringList& texty)
{
    // value() gives an empty string for a missing index: with Obe, {"Pád", "Mechanické"} gives
    // "PádMechanické" and {"Pád"} gives "Pád".
    switch (klic) {
    case Klic::Prvni:
        return texty.value(0);
    case Klic::Obe:
        return texty.value(0) + texty.value(1);
    case Klic::Druhy:
        return texty.value(1);
    }
    // Reached only for a value outside the three enumerators.
    return QString();
}

} // namespace ciselniky
