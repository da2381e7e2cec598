// The programme page and the notes page.

#include "risk/ui/formular.h"
#include "risk/ui/strankyrizika.h"

#include "ui/datum.h"
#include "ui/viceradkovepole.h"

#include <QLineEdit>

void StrankaProgram::postav(Formular& f, QWidget* r)
{
    txtCil = f.radek(r, "Cíl :", f.vice("txtCil"), 360, 975);
    txtCilovaHodnota = f.radek(r, "Cílová hodnota :", f.vice("txtCilovaHodnota"), 1440, 975);
    txtZdroje = f.radek(r, "Zdroje :", f.radkovy("txtZdroje"), 2520, 285);
    txtZodpovida = f.radek(r, "Zodpovídá :", f.radkovy("txtZodpovida"), 2940, 285, 2400);
    medProgramTermin = f.datum(r, "Termín :", "medProgramTermin", "cmdProgramTermin", 3360, "programtermin");
    medProgramSplneno = f.datum(r, "Splněno :", "medProgramSplneno", "cmdProgramSplneno", 3780, "programsplneno");
}

void StrankaPoznamky::postav(Formular& f, QWidget* r)
{
    txtPoznamky = f.radek(r, "Poznámky :", f.vice("txtPoznamky"), 360, 1455);
}
