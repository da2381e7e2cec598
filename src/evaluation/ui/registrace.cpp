/*
 * Registers the window classes of the three scales and the risk levels, each as a list and an edit
 * window, plus the formula window, under their form names. It also builds the popup families of
 * the four lists from their descriptions.
 */
#include "evaluation/ui/registrace.h"

#include "evaluation/ui/editorstupnice.h"
#include "evaluation/ui/frmvypocet.h"
#include "evaluation/ui/seznamstupnice.h"
#include "frame/relace.h"
#include "ui/okna.h"

void registrujOknaHodnoceni(Relace& relace)
{
    okna::registruj<frmZavaznostGrd>("frmZavaznostGrd", relace);
    okna::registruj<frmZavaznost>("frmZavaznost", relace);
    okna::registruj<frmPravdepodobnostGrd>("frmPravdepodobnostGrd", relace);
    okna::registruj<frmPravdepodobnost>("frmPravdepodobnost", relace);
    okna::registruj<frmFrekvenceGrd>("frmFrekvenceGrd", relace);
    okna::registruj<frmFrekvence>("frmFrekvence", relace);
    okna::registruj<frmUrovneGrd>("frmUrovneGrd", relace);
    okna::registruj<frmUrovne>("frmUrovne", relace);
    okna::registruj<frmVypocet>("frmVypocet", relace);
}

std::vector<popupy::Rodina> rodinyHodnoceni()
{
    std::vector<popupy::Rodina> r;
    // The order here fixes the order of the families. popisSeznamu is expected to know each of
    // these kinds.
    for (hodnoceni::Druh d :
         {hodnoceni::Druh::Zavaznost, hodnoceni::Druh::Pravdepodobnost, hodnoceni::Druh::Frekvence, hodnoceni::Druh::Uroven})
        r.push_back(SeznamStupnice::rodina(popisSeznamu(d)));
    return r;
}
