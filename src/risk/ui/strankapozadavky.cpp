#include "risk/ui/formular.h"
#include "risk/ui/mrizkapredpisu.h"
#include "risk/ui/strankyrizika.h"
#include "risk/riziko.h"

#include "ui/viceradkovepole.h"

#include <QPushButton>
#include <QTableWidget>

void StrankaPozadavky::postav(Formular& f, QWidget* r)
{
    txtPozadavek = f.vice("txtPozadavek", riziko::delkaPozadavku());
    txtPozadavek->setReadOnly(true);
    txtPozadavek->setContextMenuPolicy(Qt::NoContextMenu);
    f.radek(r, "Požadavek:", txtPozadavek, 360, 1455, 5600);
    cmdvybratPozadavek = f.upravuje(f.knoflik(r, "cmdvybratPozadavek", "Vybrat", 7760, 360));
    cmdVymazatPozadavek = f.upravuje(f.knoflik(r, "cmdVymazatPozadavek", "Vymazat", 7760, 840));
    f.stitek(r, "Související předpisy:", 120, 1920, 2400);
    grdPredpis = f.upravuje(vytvorMrizkuPredpisu(r, f.tw(120, 2220, 8640, 2500)));
}
