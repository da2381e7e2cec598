#include "risk/ui/frmrizikopozadavek.h"

#include "db/database.h"
#include "risk/ui/mrizkapredpisu.h"
#include "ui/chybacteni.h"
#include "ui/klavesydialogu.h"
#include "ui/ovladace.h"
#include "ui/posuvnikzaznamu.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace {

QRect tw(int x, int y, int w, int h)
{
    using twipy::naPixely;
    return QRect(naPixely(x), naPixely(y), naPixely(w), naPixely(h));
}

} // namespace

frmRizikoPozadavek::frmRizikoPozadavek(kdb::Database& db, QWidget* parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmRizikoPozadavek"));
    setWindowTitle(QStringLiteral("Výběr požadavku"));
    nastavVelikostVTwipech(this, 10530, 5865);
    pojmenuj(new QLabel(QStringLiteral("Požadavek:"), this), "lblPozadavek")->setGeometry(tw(120, 120, 1335, 255));
    lblPocet = pojmenuj(new QLabel(this), "lblPocet");
    lblPocet->setGeometry(tw(1200, 120, 1095, 255));
    txtPozadavek = pojmenuj(new QPlainTextEdit(this), "txtPozadavek");
    txtPozadavek->setReadOnly(true);
    txtPozadavek->setGeometry(tw(120, 360, 8775, 1935));
    hscPozadavky = pojmenuj(new PosuvnikZaznamu(this), "hscPozadavky");
    hscPozadavky->setGeometry(tw(2760, 2280, 3255, 255));
    pojmenuj(new QLabel(QStringLiteral("Související předpisy:"), this), "lblPredpisy")
        ->setGeometry(tw(120, 2640, 1935, 255));
    grdPredpis = vytvorMrizkuPredpisu(this, tw(120, 2880, 8775, 2500));
    cmdPoza1 = pojmenuj(new QPushButton(QStringLiteral("Vybrat"), this), "cmdPoza1");
    cmdPoza1->setGeometry(tw(9120, 360, 1095, 375));

    m_pozadavky = riziko::pozadavkyKVyberu(db);
    const int n = int(m_pozadavky.size());
    hscPozadavky->setRange(n ? 1 : 0, n);
    connect(hscPozadavky, &QScrollBar::valueChanged, this, &frmRizikoPozadavek::zobraz);
    zobraz(hscPozadavky->value());
    connect(cmdPoza1, &QPushButton::clicked, this, [this] {
        const int p = hscPozadavky->value();
        if (p >= 1 && p <= int(m_pozadavky.size())) {
            m_vybrany = m_pozadavky[size_t(p - 1)];
            accept();
        } else {
            reject();
        }
    });
    // "Vybrat" is neither the default nor the cancel button: Esc and Enter in the text or the
    // scroll bar neither pick nor close (Enter on the focused button presses it, as Space
    // does); the picker ends by the pick or by its close box.
    nastavEnterAEsc(this, nullptr, nullptr);
}

void frmRizikoPozadavek::zobraz(int pozice)
{
    const int n = int(m_pozadavky.size());
    lblPocet->setText(QStringLiteral("(%1/%2)").arg(n ? pozice : 0).arg(n));
    if (pozice < 1 || pozice > n) {
        txtPozadavek->clear();
        naplnMrizkuPredpisu(grdPredpis, {});
        return;
    }
    const riziko::Pozadavek& p = m_pozadavky[size_t(pozice - 1)];
    txtPozadavek->setPlainText(p.text);
    std::vector<std::optional<riziko::Predpis>> predpisy;
    try {
        predpisy = riziko::predpisyPozadavku(m_db, p.id);
    } catch (const kdb::DbError& e) {
        // The file is gone or refused: the picker goes, and the session's end says why.
        if (zavriKvuliOdmitnuti(*this, e))
            return;
        // The text and the pick still work without the regulations.
        hlasChybuCteni(e);
    }
    naplnMrizkuPredpisu(grdPredpis, predpisy);
}
