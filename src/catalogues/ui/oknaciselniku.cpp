#include "catalogues/ui/oknaciselniku.h"

using ciselniky::Druh;

namespace {

// A one-column list: the window and its grid are 5070 x 2850 twips.
SeznamCiselniku::Popis jednosloupcovy(Druh d, const char* okno, const char* titulek, const char* mrizka,
                                      const char* menu, const char* editor, const char* sloupec)
{
    return {d, okno, titulek, mrizka, menu, editor, {{sloupec, 10000}}, 5070, 2850};
}

// Frame, label, text box and the two buttons of a one-field dialog.
EditorCiselniku::Popis jednoPole(Druh d, const char* okno, const char* seznam, const char* titulek, int sirka,
                                 int vyska, const char* ramec, EditorCiselniku::Obdelnik rRamec,
                                 EditorCiselniku::Pole pole, EditorCiselniku::Obdelnik rUlozit,
                                 EditorCiselniku::Obdelnik rStorno, bool stornoPredUlozit)
{
    EditorCiselniku::Popis p{};
    p.druh = d;
    p.okno = okno;
    p.seznam = seznam;
    p.titulek = titulek;
    p.sirka = sirka;
    p.vyska = vyska;
    p.ramec = ramec;
    p.titulekRamce = "";
    p.rRamec = rRamec;
    p.pole = {pole};
    p.rUlozit = rUlozit;
    p.rStorno = rStorno;
    if (stornoPredUlozit)
        p.poradi = {pole.jmeno, "cmdStorno", "cmdUlozit"};
    else
        p.poradi = {pole.jmeno, "cmdUlozit", "cmdStorno"};
    return p;
}

} // namespace

const SeznamCiselniku::Popis& popisSeznamu(Druh druh)
{
    static const SeznamCiselniku::Popis popisy[] = {
        jednosloupcovy(Druh::Pracovnici, "frmPracGrid", "Pracovník/činnost - přehled", "grdPrac", "mnuPracGrd", "frmPrac",
                       "Pracovník/činnost"),
        jednosloupcovy(Druh::Kategorie, "frmNebezpeciKateGrd", "Kategorie nebezpečí - přehled", "grdKate", "mnuKateGrd",
                       "frmNebezpeciKate", "Kategorie nebezpečí"),
        {Druh::DruhNebezpeci, "frmNebezpeciDruhGrd", "Druh nebezpečí -přehled", "grdDruh", "mnuDruhGrd",
         "frmNebezpeciDruh", {{"Druh", 2700}, {"Kategorie", 3000}}, 5925, 3000},
        jednosloupcovy(Druh::Poskozeni, "frmPoskozeniGrd", "Předmět poškození - přehled", "grdPosk", "mnuPoskGrd",
                       "frmPoskozeni", "Předmět poškození"),
        jednosloupcovy(Druh::Oop, "frmOOPGrd", "OOPP - přehled", "grdOop", "mnuOopGrd", "frmOOP", "OOPP"),
        {Druh::TypPredpisu, "frmTypGrd", "Typ předpisu - přehled", "grdTyp", "mnuTypGrd", "frmTyp",
         {{"Typ předpisu", 3075}, {"Zkratka", 1500}}, 4650, 2220},
    };
    for (const SeznamCiselniku::Popis& p : popisy)
        if (p.druh == druh)
            return p;
    return popisy[0];
}

frmPracGrid::frmPracGrid(Relace& relace, QWidget* parent)
    : SeznamCiselniku(relace, popisSeznamu(Druh::Pracovnici), parent)
{
}

frmNebezpeciKateGrd::frmNebezpeciKateGrd(Relace& relace, QWidget* parent)
    : SeznamCiselniku(relace, popisSeznamu(Druh::Kategorie), parent)
{
}

frmPoskozeniGrd::frmPoskozeniGrd(Relace& relace, QWidget* parent)
    : SeznamCiselniku(relace, popisSeznamu(Druh::Poskozeni), parent)
{
}

frmOOPGrd::frmOOPGrd(Relace& relace, QWidget* parent)
    : SeznamCiselniku(relace, popisSeznamu(Druh::Oop), parent)
{
}

frmNebezpeciDruhGrd::frmNebezpeciDruhGrd(Relace& relace, QWidget* parent)
    : SeznamCiselniku(relace, popisSeznamu(Druh::DruhNebezpeci), parent)
{
}

frmTypGrd::frmTypGrd(Relace& relace, QWidget* parent)
    : SeznamCiselniku(relace, popisSeznamu(Druh::TypPredpisu), parent)
{
}

frmPrac::frmPrac(Relace& relace, QWidget* parent)
    : EditorCiselniku(
          relace,
          jednoPole(
              Druh::Pracovnici, "frmPrac", "frmPracGrid", "Pracovníci", 4335, 2070, "fraPracovnici",
              {120, 0, 3975, 1095},
              {"lblPracovnik", "Pracovník/činnost :", {360, 240, 1815, 255}, "txtPrac", {360, 480, 3255, 285}, false},
              {2160, 1200, 975, 375}, {3240, 1200, 855, 375}, true),
          parent)
{
}

frmNebezpeciKate::frmNebezpeciKate(Relace& relace, QWidget* parent)
    : EditorCiselniku(
          relace,
          jednoPole(
              Druh::Kategorie, "frmNebezpeciKate", "frmNebezpeciKateGrd", "Kategorie nebezpečí", 5235, 2115,
              "fraKategorie", {120, 0, 4815, 1095},
              {"lblKategorie", "Kategorie nebezpečí :", {360, 240, 2055, 255}, "txtKate", {360, 480, 4095, 285}, false},
              {2880, 1200, 975, 375}, {4080, 1200, 855, 375}, false),
          parent)
{
}

namespace {

EditorCiselniku::Popis druhPopis()
{
    EditorCiselniku::Popis p{};
    p.druh = Druh::DruhNebezpeci;
    p.okno = "frmNebezpeciDruh";
    p.seznam = "frmNebezpeciDruhGrd";
    p.titulek = "Druh nebezpečí";
    p.sirka = 6870;
    p.vyska = 2565;
    p.ramec = "fraDruh";
    p.titulekRamce = "Nebezpečí";
    p.rRamec = {120, 120, 6495, 1455};
    p.pole = {{"lblDruh", "Druh :", {240, 360, 1095, 255}, "txtDruh", {1440, 360, 4815, 285}, false},
              {"lblKategorie", "Kategorie :", {240, 840, 1095, 255}, "cmbKategorie", {1440, 840, 4815, 315}, true}};
    p.rUlozit = {4560, 1680, 975, 375};
    p.rStorno = {5760, 1680, 855, 375};
    p.poradi = {"txtDruh", "cmdUlozit", "cmdStorno", "cmbKategorie"};
    return p;
}

EditorCiselniku::Popis typPopis()
{
    EditorCiselniku::Popis p{};
    p.druh = Druh::TypPredpisu;
    p.okno = "frmTyp";
    p.seznam = "frmTypGrd";
    p.titulek = "Typ předpisu";
    p.sirka = 5175;
    p.vyska = 2310;
    p.ramec = "fraTyp";
    p.titulekRamce = "";
    p.rRamec = {120, 120, 4815, 1215};
    p.pole = {{"lblTyp", "Typ předpisu :", {240, 360, 1575, 255}, "txtTyp", {1560, 360, 3015, 285}, false},
              {"lblZkratka", "Zkratka :", {240, 720, 975, 255}, "txtZkratka", {1560, 720, 495, 285}, false}};
    p.rUlozit = {3000, 1440, 975, 375};
    p.rStorno = {4080, 1440, 855, 375};
    p.poradi = {"txtTyp", "txtZkratka", "cmdUlozit", "cmdStorno"};
    p.prvniZakazanPriZamceni = true;
    p.aktivniPriNacteni = true;
    return p;
}

} // namespace

frmNebezpeciDruh::frmNebezpeciDruh(Relace& relace, QWidget* parent)
    : EditorCiselniku(relace, druhPopis(), parent)
{
}

frmTyp::frmTyp(Relace& relace, QWidget* parent)
    : EditorCiselniku(relace, typPopis(), parent)
{
}

frmPoskozeni::frmPoskozeni(Relace& relace, QWidget* parent)
    : EditorCiselniku(
          relace,
          [] {
              EditorCiselniku::Popis p = jednoPole(
                  Druh::Poskozeni, "frmPoskozeni", "frmPoskozeniGrd", "Předmět poškození", 5790, 2070,
                  "fraPoskozeni", {120, 0, 5415, 1095},
                  {"lblCastTela", "Předmět poškození :", {360, 240, 1935, 255}, "txtCast", {360, 480, 4695, 285}, false},
                  {3600, 1200, 975, 375}, {4680, 1200, 855, 375}, false);
              p.menitelnaVelikost = true;
              return p;
          }(),
          parent)
{
}

frmOOP::frmOOP(Relace& relace, QWidget* parent)
    : EditorCiselniku(relace,
                      jednoPole(Druh::Oop, "frmOOP", "frmOOPGrd", "Ochranné pomůcky", 5235, 2115, "fraOop",
                                {120, 0, 4815, 1095},
                                {"lblOop", "OOPP :", {360, 240, 2055, 255}, "txtOop", {360, 480, 4095, 285}, false},
                                {2880, 1200, 975, 375}, {4080, 1200, 855, 375}, true),
                      parent)
{
}
