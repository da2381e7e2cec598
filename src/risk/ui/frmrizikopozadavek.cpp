#include "risk/ui/frmrizikopozadavek.h"

#include "db/database.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace {

template <typename T>
T* pojmenuj(T* w, const char* jmeno)
{
    w->setObjectName(QString::fromLatin1(jmeno));
    return w;
}

QRect tw(int x, int y, int w, int h)
{
    return QRect(x / 15, y / 15, w / 15, h / 15);
}

} // namespace

frmRizikoPozadavek::frmRizikoPozadavek(kdb::Database& db, QWidget* parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmRizikoPozadavek"));
    setWindowTitle(QStringLiteral("Výběr požadavku"));
    resize(9135 / 15, 5900 / 15);
    pojmenuj(new QLabel(QStringLiteral("Požadavek:"), this), "lblPozadavek")->setGeometry(tw(120, 120, 1335, 255));
    lblPocet = pojmenuj(new QLabel(this), "lblPocet");
    lblPocet->setGeometry(tw(1200, 120, 1095, 255));
    txtPozadavek = pojmenuj(new QPlainTextEdit(this), "txtPozadavek");
    txtPozadavek->setReadOnly(true);
    txtPozadavek->setGeometry(tw(120, 360, 8775, 1935));
    hscPozadavky = pojmenuj(new QScrollBar(Qt::Horizontal, this), "hscPozadavky");
    hscPozadavky->setGeometry(tw(2760, 2280, 3255, 255));
    hscPozadavky->setSingleStep(1);
    hscPozadavky->setPageStep(1);
    pojmenuj(new QLabel(QStringLiteral("Související předpisy:"), this), "lblPredpisy")
        ->setGeometry(tw(120, 2640, 1935, 255));
    grdPredpis = pojmenuj(new QTableWidget(0, 6, this), "grdPredpis");
    grdPredpis->setGeometry(tw(120, 2880, 8775, 2500));
    grdPredpis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPredpis->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Číslo"), QStringLiteral("Typ"), QStringLiteral("Název"), QStringLiteral("Vydáno"),
         QStringLiteral("Poznámka")});
    grdPredpis->setColumnHidden(0, true);
    cmdPoza1 = pojmenuj(new QPushButton(QStringLiteral("Vybrat"), this), "cmdPoza1");
    cmdPoza1->setGeometry(tw(7680, 5460, 1215, 375));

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
}

void frmRizikoPozadavek::zobraz(int pozice)
{
    const int n = int(m_pozadavky.size());
    lblPocet->setText(QStringLiteral("(%1/%2)").arg(n ? pozice : 0).arg(n));
    grdPredpis->setRowCount(0);
    if (pozice < 1 || pozice > n) {
        txtPozadavek->clear();
        return;
    }
    const riziko::Pozadavek& p = m_pozadavky[size_t(pozice - 1)];
    txtPozadavek->setPlainText(p.text);
    std::vector<std::optional<riziko::Predpis>> predpisy;
    try {
        predpisy = riziko::predpisyPozadavku(m_db, p.id);
    } catch (const kdb::DbError&) {
        // The regulations stay empty; the text and the pick still work.
    }
    grdPredpis->setRowCount(int(predpisy.size()));
    for (int r = 0; r < int(predpisy.size()); ++r) {
        const auto& x = predpisy[size_t(r)];
        if (!x)
            continue;
        const QString bunky[] = {x->id, x->cislo, x->typ, x->nazev, x->vydano, x->poznamka};
        for (int c = 0; c < 6; ++c)
            grdPredpis->setItem(r, c, new QTableWidgetItem(bunky[c]));
    }
}
