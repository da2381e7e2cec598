#include "risk/ui/formular.h"
#include "risk/ui/strankyrizika.h"

#include "ui/mrizka.h"
#include "ui/ovladace.h"
#include "ui/vyberovepole.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

void StrankaHodnoceni::postav(Formular& f, QWidget* r)
{
    cmbZavaznost = f.radek(r, "Závažnost :", f.vyber("cmbZavaznost"), 360, 315, 4800);
    cmbPravdepodobnost = f.radek(r, "Pravděpodobnost :", f.vyber("cmbPravdepodobnost"), 780, 315, 4800);
    cmbFrekvence = f.radek(r, "Frekvence :", f.vyber("cmbFrekvence"), 1200, 315, 4800);
    txtAlgoritmus = f.radkovy("txtAlgoritmus");
    txtAlgoritmus->setReadOnly(true);
    txtAlgoritmus->setStyleSheet(QStringLiteral("background-color: palette(button);"));
    f.radek(r, "Algoritmus :", txtAlgoritmus, 1620, 285, 4800);
    const char* legenda[][2] = {{"Label2", "Z = závažnost"}, {"Label3", "P = pravděpodobnost"}, {"Label4", "F = frekvence"}};
    for (int i = 0; i < 3; ++i) {
        auto* l = pojmenuj(new QLabel(QString::fromUtf8(legenda[i][1]), r), legenda[i][0]);
        l->setGeometry(f.tw(2040 + i * 1700, 1980, 1695, 255));
    }
    grdUrov = pojmenuj(new PosunDoStranZaKlavesnici<QTableWidget>(0, 3, r), "grdUrov");
    grdUrov->setGeometry(f.tw(2040, 2340, 6120, 1455));
    grdUrov->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdUrov->setSelectionMode(QAbstractItemView::NoSelection);
    grdUrov->verticalHeader()->hide();
    mrizky::nastavHlavicku(grdUrov, {QString(), QStringLiteral("Riziko od"), QStringLiteral("Úroveň kalvem")});
    mrizky::barvaHlavicky(grdUrov, 1, true);
    grdUrov->setColumnWidth(0, f.tw(1));
    grdUrov->setColumnWidth(1, f.tw(1000));
    grdUrov->setColumnWidth(2, f.tw(4800));
    txtRiziko = f.radkovy("txtRiziko");
    txtRiziko->setReadOnly(true);
    f.radek(r, "Riziko :", txtRiziko, 3960, 285, 1215);
    cmdVypocitat = f.upravuje(f.knoflik(r, "cmdVypocitat", "Vypočítat", 3360, 3915, 1215));
    chkLegislativa = pojmenuj(new QCheckBox(r), "chkLegislativa");
    chkLegislativa->setGeometry(f.tw(7700, 3960, 255, 255));
    f.stitek(r, "Porušení požadavků ", 5400, 3960, 2200)->setStyleSheet(QStringLiteral("color: red;"));
}
