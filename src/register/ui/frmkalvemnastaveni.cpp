#include "register/ui/frmkalvemnastaveni.h"

#include "register/sloupce.h"
#include "register/stav.h"
#include "ui/klavesydialogu.h"
#include "ui/ovladace.h"
#include "ui/prompts.h"

#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <utility>

frmKalvemNastaveni::frmKalvemNastaveni(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKalvemNastaveni"));
    setWindowTitle(QStringLiteral("Kalvem - nastavení přehledu"));
    auto px = [](int x, int y, int w, int h) {
        return QRect(twipy::naPixely(x), twipy::naPixely(y), twipy::naPixely(w), twipy::naPixely(h));
    };
    auto* fra = pojmenuj(new QGroupBox(QStringLiteral("Nastavení přehledu"), this), "fraNastaveni");
    fra->setGeometry(px(120, 120, 6255, 3315));
    pojmenuj(new QLabel(QStringLiteral("Možná pole :"), fra), "lblPole")->setGeometry(px(240, 300, 2175, 255));
    pojmenuj(new QLabel(QStringLiteral("Do přehledu rizik:"), fra), "lblZobrazeni")
        ->setGeometry(px(3840, 300, 2175, 255));
    m_lstOd = pojmenuj(new QListWidget(fra), "lstOd");
    m_lstDo = pojmenuj(new QListWidget(fra), "lstDo");
    m_lstOd->setGeometry(px(240, 600, 2175, 2400));
    m_lstDo->setGeometry(px(3840, 600, 2175, 2400));
    for (QListWidget* l : {m_lstOd, m_lstDo})
        l->setSelectionMode(QAbstractItemView::MultiSelection);
    QPushButton* tam = tlacitko(fra, "cmdTam", QStringLiteral(">"));
    QPushButton* tamAll = tlacitko(fra, "cmdTamAll", QStringLiteral(">>"));
    QPushButton* zpet = tlacitko(fra, "cmdZpet", QStringLiteral("<"));
    QPushButton* zpetAll = tlacitko(fra, "cmdZpetAll", QStringLiteral("<<"));
    int y = 1000;
    for (QPushButton* b : {tam, tamAll, zpet, zpetAll}) {
        b->setGeometry(px(2760, y, 735, 375));
        y += 480;
    }
    QPushButton* ulozit = tlacitko(this, "cmdUlozit", QStringLiteral("Zobrazit"));
    QPushButton* storno = tlacitko(this, "cmdStorno", QStringLiteral("Storno"));
    ulozit->setGeometry(px(4080, 3600, 1095, 375));
    storno->setGeometry(px(5280, 3600, 1095, 375));
    nastavVelikostVTwipech(this, 6615, 4740);

    connect(tam, &QPushButton::clicked, this, [this] { presun(m_lstOd, m_lstDo, false); });
    connect(tamAll, &QPushButton::clicked, this, [this] { presun(m_lstOd, m_lstDo, true); });
    connect(zpet, &QPushButton::clicked, this, [this] { presun(m_lstDo, m_lstOd, false); });
    connect(zpetAll, &QPushButton::clicked, this, [this] { presun(m_lstDo, m_lstOd, true); });
    // Selected captions are only ever in the list selected in last, by the mouse or by the
    // keyboard.
    for (auto [seznam, druhy] : {std::pair{m_lstOd, m_lstDo}, std::pair{m_lstDo, m_lstOd}}) {
        connect(seznam->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [druhy](const QItemSelection& vybrano) {
                    if (!vybrano.isEmpty())
                        druhy->clearSelection();
                });
    }
    connect(ulozit, &QPushButton::clicked, this, &frmKalvemNastaveni::cmdUlozit_Click);
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
    // No default or cancel button: Enter in a list does not move its captions, Esc closes
    // nothing.
    nastavEnterAEsc(this, nullptr, nullptr);

    // Both lists in table order: the captions of the layout are shown, the others available.
    QStringList zobrazene;
    if (const auto v = prehled::rozloz(stavPrehledu().SloupcePrehledu)) {
        for (const prehled::Sloupec& s : *v)
            zobrazene << s.titulek;
    }
    for (const prehled::Titulek& t : prehled::titulky()) {
        const QString titulek = QString::fromUtf8(t.titulek);
        (zobrazene.contains(titulek) ? m_lstDo : m_lstOd)->addItem(titulek);
    }
}

void frmKalvemNastaveni::presun(QListWidget* z, QListWidget* kam, bool vse)
{
    for (int i = 0; i < z->count();) {
        QListWidgetItem* p = z->item(i);
        if (vse || p->isSelected()) {
            kam->addItem(p->text());
            delete z->takeItem(i);
        } else {
            ++i;
        }
    }
}

void frmKalvemNastaveni::cmdUlozit_Click()
{
    if (m_lstDo->count() == 0) {
        prompts().zprava(QStringLiteral("Nebylo vybráno žádné pole"), QStringLiteral("Výběr polí"),
                         Prompts::Ikona::Informace);
        return;
    }
    QStringList vybrane;
    for (int i = 0; i < m_lstDo->count(); ++i)
        vybrane << m_lstDo->item(i)->text();
    StavPrehledu& s = stavPrehledu();
    s.SloupcePrehledu = prehled::sestavVychoziSirky(vybrane);
    s.ZapamatovatSloupce = false;
    accept();
}
