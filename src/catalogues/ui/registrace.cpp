#include "catalogues/ui/registrace.h"

#include "catalogues/ui/oknaciselniku.h"
#include "ui/okna.h"

void registrujOknaCiselniku(Relace& relace)
{
    okna::registruj<frmPracGrid>("frmPracGrid", relace);
    okna::registruj<frmPrac>("frmPrac", relace);
    okna::registruj<frmNebezpeciKateGrd>("frmNebezpeciKateGrd", relace);
    okna::registruj<frmNebezpeciKate>("frmNebezpeciKate", relace);
    okna::registruj<frmNebezpeciDruhGrd>("frmNebezpeciDruhGrd", relace);
    okna::registruj<frmNebezpeciDruh>("frmNebezpeciDruh", relace);
    okna::registruj<frmPoskozeniGrd>("frmPoskozeniGrd", relace);
    okna::registruj<frmPoskozeni>("frmPoskozeni", relace);
    okna::registruj<frmOOPGrd>("frmOOPGrd", relace);
    okna::registruj<frmOOP>("frmOOP", relace);
    okna::registruj<frmTypGrd>("frmTypGrd", relace);
    okna::registruj<frmTyp>("frmTyp", relace);
}

std::vector<popupy::Rodina> rodinyCiselniku()
{
    std::vector<popupy::Rodina> r;
    for (ciselniky::Druh d : {ciselniky::Druh::Pracovnici, ciselniky::Druh::Kategorie, ciselniky::Druh::DruhNebezpeci,
                              ciselniky::Druh::Poskozeni, ciselniky::Druh::Oop, ciselniky::Druh::TypPredpisu})
        r.push_back(SeznamCiselniku::rodina(popisSeznamu(d)));
    return r;
}
