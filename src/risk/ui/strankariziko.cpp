#include "risk/ui/formular.h"
#include "risk/ui/strankyrizika.h"

#include "ui/ovladace.h"
#include "ui/viceradkovepole.h"
#include "ui/vyberovepole.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void StrankaRiziko::postav(Formular& f, QWidget* r)
{
    txtSystem = f.radkovy("txtSystem");
    txtSystem->setReadOnly(true);
    f.radek(r, "Systém :", txtSystem, 360, 285, 5600);
    cmdPracovnici = f.upravuje(f.knoflik(r, "cmdPracovnici", "...", 7760, 360, 375, 285));
    cmbPracovnik = f.radek(r, "Pracovník / činnost:", f.vyber("cmbPracovnik"), 780, 315);
    pojmenuj(f.stitek(r, "Nebezpečí :", 120, 1200), "lblNebezpeci");
    cmbNebezpeciKategorie = f.radek(r, "Kategorie :", f.vyber("cmbNebezpeciKategorie"), 1560, 315);
    cmbNebezpeciDruh = f.radek(r, "Druh :", f.vyber("cmbNebezpeciDruh"), 1980, 315);
    txtZdroj = f.radek(r, "Zdroj :", f.vice("txtZdroj"), 2400, 615);
    pojmenuj(f.stitek(r, "Poškození :", 120, 3120), "lblPoskozeni");
    cmbPoskozeniCastTela = f.radek(r, "Předmět :", f.vyber("cmbPoskozeniCastTela"), 3480, 315);
    txtPoskozeniCharakter = f.radek(r, "Charakter :", f.vice("txtPoskozeniCharakter"), 3900, 855);
}
