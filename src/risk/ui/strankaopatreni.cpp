// The two pages of measures: those taken and those to take, each with its equipment list.

#include "risk/ui/formular.h"
#include "risk/ui/strankyrizika.h"

#include "ui/datum.h"
#include "ui/ovladace.h"
#include "ui/viceradkovepole.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

void StrankaPrijata::postav(Formular& f, QWidget* r)
{
    txtBezpecnostniOpatreni = f.radek(r, "Přijatá opatření :", f.vice("txtBezpecnostniOpatreni"), 360, 1455);
    lstPoskytnuteOOPP = f.upravuje(f.radek(r, "Poskytnuté OOPP :", pojmenuj(new QListWidget, "lstPoskytnuteOOPP"),
                                           2040, 2295, 4800));
    cmdPridat = f.upravuje(f.knoflik(r, "cmdPridat", "Přidat", 7000, 2040));
    cmdOdebrat = f.upravuje(f.knoflik(r, "cmdOdebrat", "Odebrat", 7000, 2520));
}

void StrankaNapravna::postav(Formular& f, QWidget* r)
{
    txtNapravnaOpatreni = f.radek(r, "Nápravná opatření :", f.vice("txtNapravnaOpatreni"), 360, 1215);
    lstChybejiciOOPP = f.upravuje(
        f.radek(r, "Chybějící OOPP :", pojmenuj(new QListWidget, "lstChybejiciOOPP"), 1680, 1335, 4800));
    cmdPridatChybejici = f.upravuje(f.knoflik(r, "cmdPridatChybejici", "Přidat", 7000, 1680));
    cmdOdebratChybejici = f.upravuje(f.knoflik(r, "cmdOdebratChybejici", "Odebrat", 7000, 2160));
    txtNapravnaOpatreniZodpovida =
        f.radek(r, "Zodpovídá :", f.radkovy("txtNapravnaOpatreniZodpovida"), 3180, 285, 2400);
    medNapravnaOpatreniTermin = f.datum(r, "Termín :", "medNapravnaOpatreniTermin",
                                        "cmdKalendarNapravnaOpatreniTermin", 3600, "napravnaopatrenitermin");
    medNapravnaOpatreniSplneno = f.datum(r, "Splněno :", "medNapravnaOpatreniSplneno",
                                         "cmdKalendarNapravnaOpatreniSplneno", 4020, "napravnaopatrenisplneno");
}
