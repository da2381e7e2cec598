#include "tst_vzhled.h"

#include "support/mysmrizky.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"

#include "db/database.h"
#include "export/stav.h"
#include "export/ui/behexportu.h"
#include "export/ui/frmanimcopy.h"
#include "frame/rozmery.h"
#include "frame/ui/frmabout.h"
#include "frame/ui/frmlogin.h"
#include "register/sloupce.h"
#include "register/stav.h"
#include "register/ui/frmkalvemfiltr.h"
#include "register/ui/frmkalvemnastaveni.h"
#include "register/ui/frmkalvemnastaveniuloz.h"
#include "regulations/ui/frmpredpis.h"
#include "regulations/ui/frmpredpisgrd.h"
#include "risk/stav.h"
#include "risk/ui/frmkalvemaddoopp.h"
#include "risk/ui/frmrizikopozadavek.h"
#include "risk/ui/frmrizikosystemy.h"
#include "ui/detskeokno.h"
#include "ui/mrizka.h"
#include "ui/okna.h"
#include "ui/twipy.h"
#include "ui/vyberovepole.h"
#include "ui/vzhled.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// A small data set that gives every list a row and every date column a date.
void naplnData(kdb::Database& db)
{
    const char* prikazy[] = {
        "INSERT INTO pracovnici (pracovnik) VALUES ('Lisař')",
        "INSERT INTO systemy (system, system_nadrazeny) VALUES ('Dílna', NULL)",
        "INSERT INTO systemy (system, system_nadrazeny) VALUES ('Lis', 'Dílna')",
        "INSERT INTO system_pracovnik (system, pracovnik) VALUES ('Lis', 'Lisař')",
        "INSERT INTO nebezpeci_kategorie (nebezpeci_kategorie) VALUES ('Mechanické')",
        "INSERT INTO nebezpeci_kategorie_druh (nebezpeci_druh, nebezpeci_kategorie) VALUES ('Pořezání', 'Mechanické')",
        "INSERT INTO poskozeni (cast_tela) VALUES ('Ruka')",
        "INSERT INTO zavaznost (zavaznost_popis, zavaznost) VALUES ('Vysoká', 3)",
        "INSERT INTO pravdepodobnost (pravdepodobnost_popis, pravdepodobnost) VALUES ('Častá', 2.5)",
        "INSERT INTO frekvence (frekvence_popis, frekvence) VALUES ('Denně', 2)",
        "INSERT INTO urovne_kalvem (limitni_uroven_kalvem, riziko_od) VALUES ('Nízké', 0)",
        "INSERT INTO urovne_kalvem (limitni_uroven_kalvem, riziko_od) VALUES ('Střední', 10)",
        "INSERT INTO urovne_kalvem (limitni_uroven_kalvem, riziko_od) VALUES ('Vysoké', 50)",
        "INSERT INTO algoritmy (algoritmus, aktivni) VALUES ('Z*P*F', 1)",
        "INSERT INTO oop (oop) VALUES ('Rukavice')",
        "INSERT INTO typ (typ, zkratka) VALUES ('Zákon', 'Z')",
        "INSERT INTO predpisy (predpis_id, typ, cislo, nazev, vydano, poznamka) "
        "VALUES (1, 'Zákon', '262/2006', 'Zákoník práce', '2006-02-17', 'Ve znění pozdějších předpisů')",
        "INSERT INTO pozadavky (pozadavek_id, pozadavek1, pozadavek2, pozadavek3, pozadavek4) "
        "VALUES (1, 'Ochrana rukou', 'x', 'x', 'x')",
        "INSERT INTO pozadavky_predpisy (pozadavek_id, predpis_id) VALUES (1, 1)",
        "INSERT INTO kalvem (id_riziko, system, pracovnik, nebezpeci_kategorie, nebezpeci_druh, nebezpeci_zdroj, "
        "poskozeni_cast_tela, poskozeni_charakter, zavaznost_popis, pravdepodobnost_popis, frekvence_popis, riziko, "
        "opatreni_termin, pozadavek_id, program_termin, dilci_ukoly, cesta) VALUES (1, 'Lis', 'Lisař', 'Mechanické', "
        "'Pořezání', 'Ostrá hrana', 'Ruka', 'Řezná rána', 'Vysoká', 'Častá', 'Denně', 15, '2025-05-31', 1, "
        "'2025-05-31', 'a', 'Dílna\\Lis')",
        "INSERT INTO oop_kalvem (id_riziko, oop, oop_poskytnuto) VALUES (1, 'Rukavice', 'a')",
        "INSERT INTO dilci_ukoly (id_riziko, termin, zodpovida, ukol) VALUES (1, '2025-05-31', 'Novák', 'Zakrýt hranu')",
    };
    for (const char* sql : prikazy)
        db.execute(QString::fromUtf8(sql));
}

// The MDI area of the main window at its default size.
QSize oblastHlavnihoOkna()
{
    const int sirka = twipy::naPixely(rozmery::VYCHOZI_SIRKA);
    const int vyska = twipy::naPixely(rozmery::VYCHOZI_VYSKA);
    // Less the menu bar, the status bar and the main window's own frame.
    return QSize(sirka - 8, vyska - 30 - 2 * 24);
}

QString popis(const QWidget* w)
{
    QString t;
    if (auto* l = qobject_cast<const QLabel*>(w))
        t = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        t = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        t = g->title();
    const QString jmeno = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return t.isEmpty() ? jmeno : jmeno + QStringLiteral(" \"") + t + QLatin1Char('"');
}

// Widgets whose children Qt itself places.
bool slozeny(const QWidget* w)
{
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w)
           || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QTabBar*>(w)
           || qobject_cast<const QCalendarWidget*>(w) || qobject_cast<const QProgressBar*>(w)
           || qobject_cast<const QStatusBar*>(w);
}

QString kde(const QWidget* w)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height());
}

// Where a control is seen in its parent: a one-line label only where its text stands
// (its box may run under the control below it, as the designs lay them out).
QRect obsazeno(const QWidget* w)
{
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        // A check box or option button draws its indicator and text centred in its height.
        const int h = std::min(w->height(), std::max(QFontMetrics(w->font()).height(),
                                                     w->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w)));
        return QRect(w->x(), w->y() + (w->height() - h) / 2, w->width(), h);
    }
    auto* l = qobject_cast<const QLabel*>(w);
    if (!l || l->wordWrap() || !l->pixmap().isNull() || l->text().isEmpty())
        return w->geometry();
    const QRect text = QStyle::alignedRect(l->layoutDirection(), QStyle::visualAlignment(l->layoutDirection(), l->alignment()),
                                           l->sizeHint().boundedTo(l->size()), l->contentsRect());
    return text.translated(l->pos());
}

// How much room a control's text needs, by the control's own font and the style's margins;
// an invalid size when the control has no text of its own to show.
QSize potrebaTextu(const QWidget* w)
{
    const QFontMetrics fm(w->font());
    QStyle* st = w->style();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return {};
        if (l->wordWrap())
            return QSize(0, l->heightForWidth(l->width()));
        return l->sizeHint();
    }
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        if (b->text().isEmpty())
            return {};
        const QSize t = fm.size(Qt::TextShowMnemonic, b->text());
        const int okraj = st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
                          + 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        const int ikona = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        return QSize(t.width() + okraj + ikona, t.height());
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        auto* b = static_cast<const QAbstractButton*>(w);
        if (b->text().isEmpty())
            return {};
        // The whole width the style asks for; in height the text and the indicator.
        const int znacka = st->pixelMetric(qobject_cast<const QCheckBox*>(w) ? QStyle::PM_IndicatorHeight
                                                                              : QStyle::PM_ExclusiveIndicatorHeight,
                                           nullptr, b);
        return QSize(b->sizeHint().width(), std::max(fm.height(), znacka));
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().isEmpty())
            return {};
        QFontMetrics tfm(g->font());
        return QSize(tfm.horizontalAdvance(g->title()) + tfm.horizontalAdvance(QLatin1Char(' ')) + 16, 0);
    }
    if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        // Only boxes with an input mask: their whole mask must be seen.
        if (e->inputMask().isEmpty())
            return {};
        const int okraj = 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) + 2 * 2
                          + e->textMargins().left() + e->textMargins().right();
        return QSize(fm.horizontalAdvance(e->displayText()) + okraj, fm.height());
    }
    return {};
}

struct Kontrola {
    QStringList chyby;
    // Pairs of objectNames the design lets overlap ("a|b", in either order).
    QStringList prekryvy;
    QWidget* okno = nullptr;

    void chyba(const QString& s) { chyby << s; }

    bool povoleno(const QWidget* a, const QWidget* b) const
    {
        const QString x = a->objectName(), y = b->objectName();
        return prekryvy.contains(x + QLatin1Char('|') + y) || prekryvy.contains(y + QLatin1Char('|') + x);
    }

    void ovladac(QWidget* w)
    {
        const QFont pismo = vzhled::pismo();
        if (w->font().pointSizeF() < pismo.pointSizeF() - 0.01)
            chyba(QStringLiteral("%1: font of %2 pt, smaller than the program's").arg(popis(w)).arg(w->font().pointSizeF()));
        const QSize p = potrebaTextu(w);
        if (p.isValid() && (p.width() > w->width() || p.height() > w->height()))
            chyba(QStringLiteral("%1: the text needs %2x%3 px, the control has %4x%5")
                      .arg(popis(w))
                      .arg(p.width())
                      .arg(p.height())
                      .arg(w->width())
                      .arg(w->height()));
        if (auto* t = qobject_cast<QTabWidget*>(w)) {
            // The strip's own size hint lays every tab out at its full width.
            const int sirka = t->tabBar()->sizeHint().width();
            if (sirka > t->width())
                chyba(QStringLiteral("%1: the tabs need %2 px, the strip has %3").arg(popis(w)).arg(sirka).arg(t->width()));
        }
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->echoMode() == QLineEdit::Password)
            heslo(e);
        if (auto* v = qobject_cast<QTableView*>(w))
            mrizka(v);
        if (auto* v = qobject_cast<QListView*>(w)) {
            // A list shows its items whole, without scrolling sideways.
            v->doItemsLayout();
            if (v->horizontalScrollBar()->maximum() > 0)
                chyba(QStringLiteral("%1: the items need %2 px more than the list has")
                          .arg(popis(w))
                          .arg(v->horizontalScrollBar()->maximum()));
        }
    }

    // A password box shows every character typed as "*".
    void heslo(QLineEdit* e)
    {
        const QSignalBlocker ticho(e);
        const QString predtim = e->text();
        e->setText(QStringLiteral("ab1"));
        if (e->displayText() != QLatin1String("***"))
            chyba(QStringLiteral("%1: a password shows as \"%2\"").arg(popis(e), e->displayText()));
        e->setText(predtim);
    }

    // Every date in a grid column is seen whole.
    void mrizka(QTableView* v)
    {
        static const QRegularExpression datum(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"));
        QAbstractItemModel* m = v->model();
        if (!m)
            return;
        const int okraj = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        for (int c = 0; c < m->columnCount(); ++c) {
            if (v->isColumnHidden(c))
                continue;
            for (int r = 0; r < std::min(m->rowCount(), 50); ++r) {
                const QString text = m->index(r, c).data().toString().trimmed();
                if (!datum.match(text).hasMatch())
                    continue;
                const QFontMetrics fm(v->font());
                if (fm.horizontalAdvance(text) + okraj > v->columnWidth(c))
                    chyba(QStringLiteral("%1: column %2 (%3 px) cuts the date %4")
                              .arg(popis(v))
                              .arg(c)
                              .arg(v->columnWidth(c))
                              .arg(text));
            }
        }
    }

    // The children a window's code placed in `rodic`.
    QList<QWidget*> deti(QWidget* rodic) const
    {
        QList<QWidget*> d;
        for (QObject* o : rodic->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && w->isVisibleTo(okno))
                d << w;
        }
        return d;
    }

    void rodic(QWidget* r)
    {
        if (auto* t = qobject_cast<QTabWidget*>(r)) {
            // Every page, each as the current one.
            const int puvodni = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                t->setCurrentIndex(i);
                QCoreApplication::processEvents();
                rodic(t->widget(i));
            }
            t->setCurrentIndex(puvodni);
            return;
        }
        if (slozeny(r))
            return;
        const QList<QWidget*> d = deti(r);
        for (int i = 0; i < d.size(); ++i) {
            QWidget* a = d[i];
            ovladac(a);
            if (!r->rect().contains(a->geometry()))
                chyba(QStringLiteral("%1 at %2,%3 %4x%5 lies outside %6 (%7x%8)")
                          .arg(popis(a))
                          .arg(a->x())
                          .arg(a->y())
                          .arg(a->width())
                          .arg(a->height())
                          .arg(popis(r))
                          .arg(r->width())
                          .arg(r->height()));
            for (int j = i + 1; j < d.size(); ++j) {
                QWidget* b = d[j];
                if (obsazeno(a).intersects(obsazeno(b)) && !povoleno(a, b))
                    chyba(QStringLiteral("%1 %2 overlaps %3 %4").arg(popis(a), kde(a), popis(b), kde(b)));
                else if (qobject_cast<QPushButton*>(a) && qobject_cast<QPushButton*>(b)
                         && a->geometry().adjusted(-1, -1, 1, 1).intersects(b->geometry()) && !povoleno(a, b))
                    chyba(QStringLiteral("%1 %2 touches %3 %4").arg(popis(a), kde(a), popis(b), kde(b)));
            }
            rodic(a);
        }
    }

    void zkontroluj(QWidget* w)
    {
        okno = w;
        ovladac(w);
        rodic(w);
        if (auto* d = dynamic_cast<DetskeOkno*>(w)) {
            auto* ramec = qobject_cast<QMdiSubWindow*>(d->parentWidget());
            if (ramec && d->navrh().isValid() && ramec->size() != d->navrh().expandedTo(ramec->minimumSize()))
                chyba(QStringLiteral("frame %1x%2, design outer size %3x%4")
                          .arg(ramec->width())
                          .arg(ramec->height())
                          .arg(d->navrh().width())
                          .arg(d->navrh().height()));
            if (ramec && ramec->mdiArea()) {
                const QRect oblast = ramec->mdiArea()->viewport()->rect();
                if (ramec->width() <= oblast.width() && ramec->height() <= oblast.height()
                    && !oblast.contains(ramec->geometry()))
                    chyba(QStringLiteral("the frame at %1,%2 %3x%4 reaches out of the MDI area %5x%6")
                              .arg(ramec->x())
                              .arg(ramec->y())
                              .arg(ramec->width())
                              .arg(ramec->height())
                              .arg(oblast.width())
                              .arg(oblast.height()));
            }
        }
    }
};

// The size each window's design gives it when it opens, in twips, width by height: the
// outer size, or the inside where the design gives that. Looked up by the case's name,
// else by its window (the name's first word). The register opens at a stored size, the
// About box, the documents picker and the calendar have no size of their own.
struct RozmerNavrhu {
    int sirka = 0;
    int vyska = 0;
    bool vnitrni = false;
};

std::optional<RozmerNavrhu> rozmerNavrhu(const QByteArray& pripad)
{
    static const QHash<QByteArray, RozmerNavrhu> r{
        {"frmPracGrid", {5070, 2850}},
        {"frmNebezpeciKateGrd", {5070, 2850}},
        {"frmPoskozeniGrd", {5070, 2850}},
        {"frmOOPGrd", {5070, 2850}},
        {"frmNebezpeciDruhGrd", {5925, 3000}},
        {"frmTypGrd", {4650, 2220}},
        {"frmPrac", {4335, 2070}},
        {"frmNebezpeciKate", {5235, 2115}},
        {"frmNebezpeciDruh", {6870, 2565}},
        {"frmPoskozeni", {5790, 2070}},
        {"frmOOP", {5235, 2115}},
        {"frmTyp", {5175, 2310}},
        {"frmSystemy", {7740, 4770}},
        {"frmSystemPracovnici", {5280, 3855}},
        {"frmZavaznostGrd", {6165, 2445}},
        {"frmPravdepodobnostGrd", {6165, 2445}},
        {"frmFrekvenceGrd", {6165, 2445}},
        {"frmUrovneGrd", {6365, 2445}},
        {"frmZavaznost", {6015, 2805}},
        {"frmPravdepodobnost", {6015, 2805}},
        {"frmFrekvence", {6015, 2805}},
        {"frmUrovne", {6015, 2805}},
        {"frmVypocet", {6750, 4500}},
        {"frmRiziko", {9495, 6420}},
        {"frmDilciUkol", {9015, 3795}},
        {"frmDilci", {10335, 4005}},
        {"frmRizikoSystemy", {4110, 4755}},
        {"frmKalvemAddOOPP", {4485, 3285}},
        {"frmRizikoPozadavek", {10530, 5865}},
        {"frmKalvemNastaveni", {6615, 4740}},
        {"frmKalvemNastaveniUloz", {5475, 2415}},
        {"frmKalvemFiltr", {9645, 3780}},
        {"frmPredpisGrd", {9700, 3000}},
        {"frmPredpisPozadavekGrd", {9700, 3000}},
        {"frmPredpis", {8055, 5580}},
        {"frmPozadavky", {10530, 5865}},
        {"frmLogin", {3080, 2100}},
        {"frmChPassw", {3735, 2430}},
        {"frmNastDoc", {3845, 3750}},
        {"frmHranice", {3915, 2295}},
        {"frmUzivatele", {4365, 2940}},
        {"frmUzivateleAdd", {5160, 2120}},
        {"frmSkupina", {3645, 2955}},
        {"frmSkupinaAdd", {5280, 1725}},
        {"frmPrava", {6960, 5220}},
        {"frmExportXls strana 1", {3735, 3030}},
        {"frmExportXls formátovaný", {8190, 4995}},
        {"frmExportXls neformátovaný", {7680, 2070}},
        {"frmExportOOP volby", {4230, 2475}},
        {"frmExportOOP pracovníci", {4230, 6120}},
        {"frmExportOOP systémy", {4230, 6120}},
        {"frmAnimCopy", {5205, 2130, true}},
        {"frmAnimCopy dokončení", {5205, 2130, true}},
    };
    if (auto i = r.constFind(pripad); i != r.cend())
        return *i;
    if (auto i = r.constFind(pripad.left(pripad.indexOf(' '))); i != r.cend())
        return *i;
    return std::nullopt;
}

// The window's size against its design's: the MDI frame's size for a child window, a
// top-level window's inside with the frame a window gets (okrajeOkna), or the inside.
QString porovnejRozmer(QWidget* w, const RozmerNavrhu& n)
{
    const double dpi = w->logicalDpiX();
    const QSize ocekavano(twipy::naPixely(n.sirka, dpi), twipy::naPixely(n.vyska, dpi));
    QSize ma = w->size();
    if (!n.vnitrni) {
        if (auto* ramec = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            ma = ramec->size();
        else
            ma += okrajeOkna(w);
    }
    if (ma == ocekavano)
        return {};
    return QStringLiteral("%1 size %2x%3 px, the design's %4x%5 twips are %6x%7 px")
        .arg(n.vnitrni ? QStringLiteral("inner") : QStringLiteral("outer"))
        .arg(ma.width())
        .arg(ma.height())
        .arg(n.sirka)
        .arg(n.vyska)
        .arg(ocekavano.width())
        .arg(ocekavano.height());
}

// What the test environment needs to open one window in one state.
struct Okna : Prostredi {
    Okna()
    {
        naplnData(db());
        mdi.resize(oblastHlavnihoOkna());
        QCoreApplication::processEvents();
    }
    std::unique_ptr<QDialog> dialog; // a modal dialog, shown modelessly for the look

    QWidget* zobraz(const char* jmeno)
    {
        QWidget* w = okna::zobraz(QString::fromLatin1(jmeno));
        QCoreApplication::processEvents();
        return w;
    }

    template <typename T>
    T* najdi(QWidget* okno, const char* jmeno)
    {
        return okno ? okno->findChild<T*>(QString::fromLatin1(jmeno)) : nullptr;
    }

    // A family's edit window, opened from its list's popup menu: a new record, or the
    // first row in `rezim` ("Upravit", "Vymazat", "Zobrazit").
    QWidget* editor(const char* seznam, const char* mrizka, const char* menu, const char* rezim, const char* editor,
                    int sloupec = 1)
    {
        QWidget* s = zobraz(seznam);
        auto* g = najdi<QTableView>(s, mrizka);
        if (!g)
            return nullptr;
        if (qstrcmp(rezim, "Novy") != 0)
            mys::klikRadek(g, 1, sloupec);
        mys::popup(p, g, QString::fromLatin1(menu) + QString::fromLatin1(rezim));
        QCoreApplication::processEvents();
        return okna::instance(QString::fromLatin1(editor));
    }

    QWidget* ukaz(QDialog* d)
    {
        dialog.reset(d);
        d->show();
        QCoreApplication::processEvents();
        return d;
    }

    // The risk window on the data set's risk: the one in the register's current row, row 1
    // once the register has opened.
    QWidget* riziko(const char* rezim)
    {
        stavPrehledu().VybraneId.clear();
        zobraz("frmKalvemGrd");
        stavRizika().RezimRiziko = QString::fromLatin1(rezim);
        return zobraz("frmRiziko");
    }

    QWidget* klik(QWidget* okno, const char* tlacitko)
    {
        if (auto* b = najdi<QAbstractButton>(okno, tlacitko))
            b->click();
        QCoreApplication::processEvents();
        return okno;
    }
};

struct Pripad {
    QByteArray nazev;
    std::function<QWidget*(Okna&)> otevri;
    QStringList prekryvy{};
};

// Every registered window: each list, each edit window in each of its looks, every wizard
// page; the tab pages are walked by the check itself.
const std::vector<Pripad>& pripady()
{
    static const std::vector<Pripad> p = [] {
        std::vector<Pripad> v;
        const struct {
            const char* seznam;
            const char* mrizka;
            const char* menu;
            const char* editor;
        } rodiny[] = {
            {"frmPracGrid", "grdPrac", "mnuPracGrd", "frmPrac"},
            {"frmNebezpeciKateGrd", "grdKate", "mnuKateGrd", "frmNebezpeciKate"},
            {"frmNebezpeciDruhGrd", "grdDruh", "mnuDruhGrd", "frmNebezpeciDruh"},
            {"frmPoskozeniGrd", "grdPosk", "mnuPoskGrd", "frmPoskozeni"},
            {"frmZavaznostGrd", "grdZava", "mnuZavaGrd", "frmZavaznost"},
            {"frmPravdepodobnostGrd", "grdPrav", "mnuPravGrd", "frmPravdepodobnost"},
            {"frmFrekvenceGrd", "grdFrek", "mnuFrekGrd", "frmFrekvence"},
            {"frmUrovneGrd", "grdUrov", "mnuUrovGrd", "frmUrovne"},
            {"frmOOPGrd", "grdOop", "mnuOopGrd", "frmOOP"},
            {"frmTypGrd", "grdTyp", "mnuTypGrd", "frmTyp"},
            {"frmPredpisGrd", "grdPredpis", "mnuPredpisGrd", "frmPredpis"},
        };
        for (const auto& r : rodiny) {
            v.push_back({r.seznam, [r](Okna& e) { return e.zobraz(r.seznam); }});
            for (const char* rezim : {"Novy", "Upravit", "Vymazat", "Zobrazit"}) {
                v.push_back({QByteArray(r.editor) + ' ' + rezim, [r, rezim](Okna& e) {
                                 return e.editor(r.seznam, r.mrizka, r.menu, rezim, r.editor);
                             }});
            }
        }
        v.push_back({"frmKalvemGrd", [](Okna& e) { return e.zobraz("frmKalvemGrd"); }});
        for (const char* rezim : {"novy", "upravit", "vymazat", "zobrazit"})
            v.push_back({QByteArray("frmRiziko ") + rezim, [rezim](Okna& e) { return e.riziko(rezim); }});
        for (const char* rezim : {"Novy", "Upravit", "Vymazat"}) {
            v.push_back({QByteArray("frmDilciUkol ") + rezim, [rezim](Okna& e) {
                             e.riziko("upravit");
                             if (auto* t = e.najdi<QTabWidget>(okna::instance(QStringLiteral("frmRiziko")), "tbsRiziko"))
                                 t->setCurrentIndex(6);
                             return e.editor("frmRiziko", "grdUkoly", "mnuUkolyGrd", rezim, "frmDilciUkol");
                         }});
        }
        // The scroll bar of the requirement pickers covers the bottom edge of the text box.
        const QStringList posuvnik{QStringLiteral("txtPozadavek|hscPozadavky")};
        v.push_back({"frmPozadavky", [](Okna& e) { return e.zobraz("frmPozadavky"); }, posuvnik});
        for (const char* okno : {"frmDilci", "frmVypocet", "frmSystemy", "frmUzivatele",
                                 "frmUzivateleAdd", "frmSkupina", "frmSkupinaAdd", "frmChPassw", "frmNastDoc",
                                 "frmHranice", "frmSystemPracovnici"})
            v.push_back({okno, [okno](Okna& e) { return e.zobraz(okno); }});
        v.push_back({"frmPrava", [](Okna& e) {
                         e.zobraz("frmSkupina");
                         return e.zobraz("frmPrava");
                     }});
        v.push_back({"frmExportXls strana 1", [](Okna& e) { return e.zobraz("frmExportXls"); }});
        v.push_back({"frmExportXls formátovaný", [](Okna& e) {
                         return e.klik(e.zobraz("frmExportXls"), "cmdExport");
                     }});
        v.push_back({"frmExportXls neformátovaný", [](Okna& e) {
                         QWidget* w = e.zobraz("frmExportXls");
                         e.klik(w, "optNeformatovany");
                         return e.klik(w, "cmdExport");
                     }});
        v.push_back({"frmExportOOP volby", [](Okna& e) { return e.zobraz("frmExportOOP"); }});
        v.push_back({"frmExportOOP pracovníci", [](Okna& e) {
                         QWidget* w = e.zobraz("frmExportOOP");
                         e.klik(w, "optPracovnici");
                         return e.klik(w, "cmdTam");
                     }});
        v.push_back({"frmExportOOP systémy", [](Okna& e) {
                         QWidget* w = e.zobraz("frmExportOOP");
                         e.klik(w, "optSystem");
                         return e.klik(w, "cmdTam");
                     }});
        v.push_back({"frmAnimCopy", [](Okna& e) {
                         auto* w = static_cast<frmAnimCopy*>(e.zobraz("frmAnimCopy"));
                         w->setWindowTitle(QStringLiteral("Export dat do sešitu MS Excel ..."));
                         w->NastavScroll(0, 746);
                         w->popis(u8("Probíhá export a formátování rizik. (746/746)"));
                         return w;
                     }});
        // The longest text of the workbook's finishing, with a count of the largest exports.
        v.push_back({"frmAnimCopy dokončení", [](Okna& e) {
                         auto* w = static_cast<frmAnimCopy*>(e.zobraz("frmAnimCopy"));
                         w->setWindowTitle(QStringLiteral("Export dat do sešitu MS Excel ..."));
                         w->NastavScroll(0, 100000);
                         w->zapsano(100000, 100000);
                         w->krokDokonceni(textKroku(sesit::Krok::Umisteni));
                         return w;
                     }});
        v.push_back({"frmLogin", [](Okna& e) { return e.ukaz(new frmLogin); }});
        v.push_back({"frmAbout", [](Okna& e) { return e.ukaz(new frmAbout); }});
        {
            // The bracket buttons of each row reach 15 twips into the boxes beside them.
            QStringList prekryvy;
            for (int i = 1; i <= 5; ++i)
                prekryvy << QStringLiteral("cmdLeva%1|cmbPole%1").arg(i) << QStringLiteral("cmbHodnota%1|cmdPrava%1").arg(i);
            v.push_back({"frmKalvemFiltr",
                         [](Okna& e) {
                             static QPlainTextEdit filtr;
                             static QPushButton zrusit;
                             return e.ukaz(new frmKalvemFiltr(e.relace, &filtr, &zrusit));
                         },
                         prekryvy});
        }
        v.push_back({"frmKalvemNastaveni", [](Okna& e) {
                         // Half of the columns shown, the other half offered.
                         stavPrehledu().SloupcePrehledu = prehled::vychoziRozlozeni();
                         return e.ukaz(new frmKalvemNastaveni);
                     }});
        v.push_back({"frmKalvemNastaveniUloz",
                     [](Okna& e) { return e.ukaz(new frmKalvemNastaveniUloz(e.relace, [] { return QString(); })); }});
        v.push_back({"frmRizikoSystemy",
                     [](Okna& e) { return e.ukaz(new frmRizikoSystemy(e.db(), [](const QString&) {})); }});
        v.push_back({"frmKalvemAddOOPP", [](Okna& e) { return e.ukaz(new frmKalvemAddOOPP({u8("Rukavice")})); }});
        v.push_back({"frmRizikoPozadavek", [](Okna& e) { return e.ukaz(new frmRizikoPozadavek(e.db())); }, posuvnik});
        v.push_back({"frmDokumentyAdd", [](Okna& e) { return e.ukaz(new frmDokumentyAdd(e.slozka().path())); }});
        v.push_back({"frmPredpisPozadavekGrd",
                     [](Okna& e) { return e.ukaz(new frmPredpisPozadavekGrd(e.relace, [](const QStringList&) {})); }});
        return v;
    }();
    return p;
}

} // namespace

void TestVzhled::pismo()
{
    // One font for every widget, whatever the desktop theme gave the classes.
    const QFont f = vzhled::pismo();
    QCOMPARE(QFontInfo(f).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(f.pointSizeF(), 8.25);
    // At the designs' 96 dots per inch that is the designs' 11 pixels.
    QCOMPARE(qRound(f.pointSizeF() * 96 / 72), 11);
    QCOMPARE(QApplication::font(), f);
    for (const char* trida : {"QMessageBox", "QMessageBoxLabel", "QMenu", "QMenuBar", "QHeaderView",
                              "QMdiSubWindowTitleBar", "QTabBar", "QPushButton", "QLabel", "QComboBox"})
        QVERIFY2(QApplication::font(trida) == f, trida);
    QLabel l;
    QCOMPARE(l.font(), f);
    QMessageBox m(QMessageBox::Information, QStringLiteral("Kalvem"), QStringLiteral("Text"));
    m.ensurePolished();
    const auto texty = m.findChildren<QLabel*>();
    QVERIFY(!texty.isEmpty());
    for (QLabel* t : texty)
        QCOMPARE(t->font(), f);
}

void TestVzhled::radkyMrizek()
{
    Prostredi e;
    Mrizka m;
    m.setModel(new ModelMrizky({QString(), QStringLiteral("A")}, &m));
    m.model()->nastavRadky({{QStringLiteral("1"), QStringLiteral("a")}, {QStringLiteral("2"), QStringLiteral("b")}});
    m.nastavSloupce({1, 1000}, 300);
    m.resize(200, 200);
    m.show();
    QCOMPARE(m.rowHeight(0), twipy::naPixely(240, m.logicalDpiY()));
    QCOMPARE(m.rowHeight(1), twipy::naPixely(240, m.logicalDpiY()));
    QCOMPARE(m.horizontalHeader()->height(), twipy::naPixely(300, m.logicalDpiY()));
}

void TestVzhled::ikona()
{
    // The program's own icon, not Qt's, on every window.
    const QIcon i = vzhled::ikona();
    QVERIFY(!i.isNull());
    QVERIFY(!i.pixmap(16, 16).isNull());
    QCOMPARE(QApplication::windowIcon().cacheKey(), i.cacheKey());
    Prostredi e;
    QWidget* w = okna::zobraz(QStringLiteral("frmExportXls"));
    auto* ramec = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(ramec);
    QCOMPARE(ramec->windowIcon().cacheKey(), i.cacheKey());
    QCOMPARE(w->windowIcon().cacheKey(), i.cacheKey());
}

void TestVzhled::okna_data()
{
    QTest::addColumn<int>("pripad");
    const auto& p = pripady();
    for (int i = 0; i < int(p.size()); ++i)
        QTest::newRow(p[size_t(i)].nazev.constData()) << i;
}

void TestVzhled::okna()
{
    QFETCH(int, pripad);
    const Pripad& p = pripady()[size_t(pripad)];
    Okna e;
    QWidget* w = p.otevri(e);
    QVERIFY2(w, "the window did not open");
    QVERIFY(w->isVisible());
    Kontrola k;
    k.prekryvy = p.prekryvy;
    k.zkontroluj(w);
    if (const auto n = rozmerNavrhu(p.nazev)) {
        if (const QString r = porovnejRozmer(w, *n); !r.isEmpty())
            k.chyba(r);
    }
    QVERIFY2(k.chyby.isEmpty(), qPrintable(k.chyby.join(QLatin1Char('\n'))));
}

void TestVzhled::tabZMrizek_data()
{
    okna_data();
}

// Tab and Shift+Tab go from every grid, list and tree of a window to the next and the
// previous control, and back, as from any other control; the grid's current cell stays.
void TestVzhled::tabZMrizek()
{
    QFETCH(int, pripad);
    Okna e;
    QWidget* w = pripady()[size_t(pripad)].otevri(e);
    QVERIFY2(w, "the window did not open");
    w->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w->window(), TRPELIVOST_MS));
    // Tab goes round the controls of a child window's MDI frame, or of the window.
    QWidget* okno = w->window();
    if (auto* ramec = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        okno = ramec;

    // Another control of the window the keyboard can reach than `v` and its parts.
    const auto jinyOvladac = [okno](QAbstractItemView* v) {
        for (QWidget* c = okno->nextInFocusChain(); c != okno; c = c->nextInFocusChain()) {
            if (c != v && !v->isAncestorOf(c) && okno->isAncestorOf(c) && c->isVisible() && c->isEnabled()
                && (c->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
                return true;
        }
        return false;
    };
    const auto jmeno = [](const QWidget* c) {
        return c ? c->objectName() + QLatin1Char(' ') + QLatin1String(c->metaObject()->className()) : QStringLiteral("none");
    };
    QStringList chyby;
    int mrizek = 0;
    for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>()) {
        // The page a view stands on comes to the front first.
        for (QWidget* s = v; s && s != w; s = s->parentWidget()) {
            if (auto* t = qobject_cast<QTabWidget*>(s->parentWidget() ? s->parentWidget()->parentWidget() : nullptr);
                t && t->indexOf(s) >= 0)
                t->setCurrentWidget(s);
        }
        QCoreApplication::processEvents();
        // Not the lists of the choice boxes' popups or the calendars' grids: parts Qt makes.
        if (!okno->isAncestorOf(v) || v->objectName().startsWith(QLatin1String("qt_")) || !v->isVisible()
            || !v->isEnabled() || !(v->focusPolicy() & Qt::TabFocus))
            continue;
        ++mrizek;
        const bool jinam = jinyOvladac(v);
        for (const bool dopredu : {true, false}) {
            const Qt::Key tam = dopredu ? Qt::Key_Tab : Qt::Key_Backtab;
            const Qt::Key zpet = dopredu ? Qt::Key_Backtab : Qt::Key_Tab;
            const Qt::KeyboardModifiers sTam = dopredu ? Qt::NoModifier : Qt::ShiftModifier;
            const Qt::KeyboardModifiers sZpet = dopredu ? Qt::ShiftModifier : Qt::NoModifier;
            const QString klavesa = dopredu ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab");
            v->setFocus(Qt::OtherFocusReason);
            if (QApplication::focusWidget() != v) {
                chyby << jmeno(v) + QStringLiteral(" takes no focus");
                continue;
            }
            const QPersistentModelIndex bunka = v->currentIndex();
            QTest::keyClick(v, tam, sTam);
            QWidget* f = QApplication::focusWidget();
            if (v->currentIndex() != bunka)
                chyby << jmeno(v) + QStringLiteral(": %1 moved the current cell").arg(klavesa);
            if (!jinam) {
                if (f != v)
                    chyby << jmeno(v) + QStringLiteral(": %1 went to %2").arg(klavesa, jmeno(f));
                continue;
            }
            if (!f || f == v || v->isAncestorOf(f)) {
                chyby << jmeno(v) + QStringLiteral(": %1 stayed in it").arg(klavesa);
                continue;
            }
            QTest::keyClick(f, zpet, sZpet);
            if (QApplication::focusWidget() != v)
                chyby << jmeno(v) + QStringLiteral(": %1 went to %2, and back to %3")
                                        .arg(klavesa, jmeno(f), jmeno(QApplication::focusWidget()));
        }
    }
    if (!mrizek)
        QSKIP("no grid or list");
    QVERIFY2(chyby.isEmpty(), qPrintable(chyby.join(QLatin1Char('\n'))));
}

namespace {

// Brings the tab page that holds `w` to the front.
void ukazStranku(QWidget* w)
{
    for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget()) {
        auto* zalozky = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
        if (zalozky && zalozky->indexOf(p) >= 0)
            zalozky->setCurrentWidget(p);
    }
}


// A list or grid whose clicks select (not toggle, and not nothing).
bool vybiraKliknutim(const QAbstractItemView* v)
{
    return v->selectionMode() == QAbstractItemView::SingleSelection
        || v->selectionMode() == QAbstractItemView::ExtendedSelection;
}

// The moving keys of a list or grid of a window, from no current entry: Down, Up, Home and
// Page Up put the cursor on the first entry (Down after the first entry where the focus marks
// it: in a view whose clicks toggle or select nothing), End on the last (a grid's End on the
// row's last cell), Page Down a page on from the first; a view whose clicks select selects
// there, any other selects nothing. Down moves on from a current entry that is not selected.
// A list is given forty entries first, more than a page. The faults found, described.
QStringList klavesySeznamu(QAbstractItemView* v)
{
    auto* seznam = qobject_cast<QListView*>(v);
    auto* tabulka = qobject_cast<QTableView*>(v);
    if ((!seznam && !tabulka) || v->window()->windowType() == Qt::Popup || !v->isEnabled() || !v->model())
        return {};
    ukazStranku(v); // a window may refill a list as its page comes to the front
    if (auto* l = qobject_cast<QListWidget*>(v)) {
        while (l->count() < 40)
            l->addItem(QStringLiteral("Položka %1").arg(l->count() + 1));
    }
    QAbstractItemModel* m = v->model();
    const int radku = m->rowCount(v->rootIndex());
    if (radku == 0)
        return {};
    QItemSelectionModel* vyber = v->selectionModel();
    const bool vybira = vybiraKliknutim(v);
    const bool mrizka = tabulka != nullptr;
    int prvniSloupec = seznam ? seznam->modelColumn() : 0;
    while (tabulka && tabulka->isColumnHidden(prvniSloupec))
        ++prvniSloupec;
    const QModelIndex prvni = m->index(0, prvniSloupec, v->rootIndex());
    // Where a key goes from the first entry, current and not selected.
    auto odPrvni = [&](Qt::Key k) {
        vyber->clear();
        vyber->setCurrentIndex(prvni, QItemSelectionModel::NoUpdate);
        QTest::keyClick(v, k);
        return v->currentIndex().row();
    };
    const struct {
        const char* nazev;
        QList<Qt::Key> klavesy;
        int radek; // -1: the last row; -2: a page on
        int zAktualniho = -1; // the row current, not selected, before the keys; -1: none
    } pripady[] = {
        {"Down", {Qt::Key_Down}, !vybira && radku > 1 ? 1 : 0},
        {"Up", {Qt::Key_Up}, 0},
        {"Home", {Qt::Key_Home}, 0},
        {"End", {Qt::Key_End}, mrizka ? 0 : -1},
        {"Page Down", {Qt::Key_PageDown}, -2},
        {"Page Up", {Qt::Key_PageUp}, 0},
        {"Down three times", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, std::min(vybira ? 2 : 3, radku - 1)},
        {"Down from the fifth entry", {Qt::Key_Down}, std::min(5, radku - 1), std::min(4, radku - 1)},
    };
    QStringList chyby;
    for (const auto& p : pripady) {
        if (p.zAktualniho >= 0 && p.radek == p.zAktualniho)
            continue; // no entry after it to move to
        int radek = p.radek == -1 ? radku - 1 : p.radek == -2 ? odPrvni(Qt::Key_PageDown) : p.radek;
        vyber->clear();
        if (p.zAktualniho >= 0)
            vyber->setCurrentIndex(m->index(p.zAktualniho, prvniSloupec, v->rootIndex()), QItemSelectionModel::NoUpdate);
        QFocusEvent fokus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(v, &fokus);
        for (Qt::Key k : p.klavesy)
            QTest::keyClick(v, k);
        const int kde = v->currentIndex().isValid() ? v->currentIndex().row() : -1;
        QList<int> vybrane;
        QStringList texty;
        for (const QModelIndex& i : vyber->selectedIndexes()) {
            if (!vybrane.contains(i.row())) {
                vybrane << i.row();
                texty << QString::number(i.row());
            }
        }
        if (kde != radek)
            chyby << QStringLiteral("%1, %2: the cursor on row %3, not %4").arg(popis(v), p.nazev).arg(kde).arg(radek);
        if (vybrane != (vybira ? QList<int>{radek} : QList<int>{}))
            chyby << QStringLiteral("%1, %2: rows [%3] selected").arg(popis(v), p.nazev, texty.join(QLatin1Char(',')));
    }
    return chyby;
}
} // namespace

void TestVzhled::prvniPolozka_data()
{
    okna_data();
}

// In every window: a choice box that shows no entry has no current entry, so Down picks its
// first entry; a list whose clicks select, left with nothing selected, selects its first entry
// on Down after it got the focus; and the moving keys of every list and grid keep their rule
// (klavesySeznamu).
void TestVzhled::prvniPolozka()
{
    QFETCH(int, pripad);
    const Pripad& p = pripady()[size_t(pripad)];
    Okna e;
    QWidget* w = p.otevri(e);
    QVERIFY2(w, "the window did not open");
    QStringList chyby;
    for (QComboBox* box : w->findChildren<QComboBox*>()) {
        const auto* pole = qobject_cast<const VyberovePole*>(box);
        if (!box->isEditable() || !box->isEnabled() || (pole && pole->zamceno()) || !box->currentText().isEmpty())
            continue;
        if (box->currentIndex() != -1)
            chyby << QStringLiteral("%1 shows no entry, and entry %2 is current").arg(popis(box)).arg(box->currentIndex());
        if (box->count() == 0)
            continue;
        ukazStranku(box);
        // Each text the box showed (a window may take a pick back at once: the filter's value
        // before its comparison is set).
        QSignalSpy texty(box, &QComboBox::editTextChanged);
        QTest::keyClick(box, Qt::Key_Down);
        const bool prvni = std::any_of(texty.cbegin(), texty.cend(),
                                       [&](const QList<QVariant>& t) { return t.first().toString() == box->itemText(0); });
        if (!prvni)
            chyby << QStringLiteral("%1: Down picked no first entry").arg(popis(box));
    }
    for (QListView* seznam : w->findChildren<QListView*>()) {
        // As the window leaves a list whose clicks select, with nothing selected: Down after
        // the focus selects its first entry.
        if (seznam->window()->windowType() == Qt::Popup || !seznam->isEnabled() || !seznam->model()
            || seznam->model()->rowCount(seznam->rootIndex()) == 0 || seznam->selectionModel()->hasSelection()
            || !vybiraKliknutim(seznam))
            continue;
        ukazStranku(seznam);
        QFocusEvent fokus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(seznam, &fokus);
        QTest::keyClick(seznam, Qt::Key_Down);
        const QModelIndexList vybrane = seznam->selectionModel()->selectedIndexes();
        if (vybrane.size() != 1 || vybrane.first().row() != 0)
            chyby << QStringLiteral("%1: Down selected no first entry").arg(popis(seznam));
    }
    for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>())
        chyby << klavesySeznamu(v);
    QVERIFY2(chyby.isEmpty(), qPrintable(chyby.join(QLatin1Char('\n'))));
}

void TestVzhled::posunutyPruvodce()
{
    // A window moved to the right edge stays inside the MDI area when its next page
    // widens it.
    Okna e;
    QWidget* w = e.zobraz("frmExportXls");
    auto* ramec = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(ramec);
    const QRect oblast = e.mdi.viewport()->rect();
    ramec->move(oblast.width() - ramec->width(), oblast.height() - ramec->height());
    e.klik(w, "cmdExport");
    QVERIFY(ramec->width() <= oblast.width());
    QVERIFY2(oblast.contains(ramec->geometry()), "the wizard's second page reaches out of the MDI area");
}

namespace {

// Counts the paint events of the widgets it watches.
class Malovani : public QObject {
public:
    QHash<QObject*, int> pocet;
    void hlidej(QWidget* w)
    {
        pocet.insert(w, 0);
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++pocet[o];
        return false;
    }
};

} // namespace

void TestVzhled::prubehPredDlouhouPraci()
{
    // The export sets the window's texts and then works without yielding: the first text
    // paints the whole window, caption, animation, bar and button included.
    Okna e;
    auto* a = frmAnimCopy::zobraz();
    QVERIFY(a);
    auto* ramec = qobject_cast<QMdiSubWindow*>(a->parentWidget());
    QVERIFY(ramec);
    Malovani m;
    for (QWidget* w : {static_cast<QWidget*>(ramec), static_cast<QWidget*>(a->anmCopy),
                       static_cast<QWidget*>(a->lblAdmi), static_cast<QWidget*>(a->cmdStorno),
                       static_cast<QWidget*>(a->prbAnim)})
        m.hlidej(w);
    a->setWindowTitle(QStringLiteral("Export dat do sešitu MS Excel ..."));
    a->prbAnim->setRange(0, 746);
    a->popis(u8("Probíhá export a formátování rizik."));
    for (auto i = m.pocet.cbegin(); i != m.pocet.cend(); ++i)
        QVERIFY2(i.value() > 0, qPrintable(popis(static_cast<QWidget*>(i.key())) + QStringLiteral(" was not painted")));

    // The animation plays from the program's pictures.
    QVERIFY(!a->anmCopy->pixmap().isNull());
    const qint64 prvni = a->anmCopy->pixmap().cacheKey();
    CEKEJ_VERIFY(a->anmCopy->pixmap().cacheKey() != prvni, trpelivost::poCase(1000)); // a picture each 0.12 s
    a->ukonci();
}

namespace {

// What brings the progress window's waiting text onto the screen.
enum class Ukaz { Dopust, Krok, KonecPruhu, Malovani, DalsiText };

// The texts a label shows when it is painted.
class MalovaneTexty : public QObject {
public:
    explicit MalovaneTexty(QLabel* l)
        : m_l(l)
    {
        l->installEventFilter(this);
    }
    QStringList texty;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_l && e->type() == QEvent::Paint)
            texty << m_l->text();
        return false;
    }

private:
    QLabel* m_l;
};

} // namespace

void TestVzhled::popisyPrubehu_data()
{
    QTest::addColumn<Ukaz>("ukaz");
    QTest::addColumn<QString>("text");
    const QString treti = u8("Probíhá export a formátování rizik. (3/10)");
    QTest::newRow("a yield in its turn") << Ukaz::Dopust << treti;
    QTest::newRow("a step of the bar in its turn") << Ukaz::Krok << treti;
    QTest::newRow("the bar's end at once") << Ukaz::KonecPruhu << treti;
    QTest::newRow("the window's paint at once") << Ukaz::Malovani << treti;
    QTest::newRow("the next text in its turn") << Ukaz::DalsiText << u8("Probíhá export a formátování rizik. (4/10)");
}

void TestVzhled::popisyPrubehu()
{
    // The export's texts come faster than anyone reads them: the label is not painted for
    // each, but the latest one is painted in its turn, at the bar's end and whenever the
    // window paints.
    QFETCH(Ukaz, ukaz);
    QFETCH(QString, text);
    for (int pokus = 1;; ++pokus) {
        Okna e;
        auto* a = frmAnimCopy::zobraz();
        QVERIFY(a);
        a->prbAnim->setRange(0, 10);
        QElapsedTimer cas;
        cas.start();
        a->popis(u8("Probíhá export a formátování rizik."));
        // The window's first exposure paints it whole.
        QCoreApplication::processEvents();
        MalovaneTexty m(a->lblAdmi);
        for (int i = 1; i <= 3; ++i) {
            a->popis(u8("Probíhá export a formátování rizik. (%1/10)").arg(i));
            a->prbAnim->setValue(i);
            QCoreApplication::processEvents();
        }
        const QStringList predTim = m.texty;
        if (cas.elapsed() >= frmAnimCopy::POPIS_MS) {
            // The machine stalled longer than a turn: the texts were in their turn.
            a->ukonci();
            QVERIFY2(pokus < 5, "every try took longer than a turn of the label");
            continue;
        }
        QCOMPARE(predTim, QStringList());

        QElapsedTimer pred;
        switch (ukaz) {
        case Ukaz::Dopust: {
            // The timer that brings the text fires, and so stops, before the turn has come
            // (a coarse one may): the text waits on, and comes in its turn all the same.
            QTimer* ceka = nullptr;
            for (QTimer* t : a->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
                if (t->isSingleShot() && t->isActive())
                    ceka = t;
            QVERIFY(ceka);
            ceka->stop();
            QMetaObject::invokeMethod(ceka, "timeout");
            if (cas.elapsed() < frmAnimCopy::POPIS_MS)
                QCOMPARE(m.texty, QStringList());
            pred.start();
            CEKEJ_VERIFY(!m.texty.isEmpty(), trpelivost::poCase(2 * frmAnimCopy::POPIS_MS));
            QVERIFY2(cas.elapsed() >= frmAnimCopy::POPIS_MS, qPrintable(QString::number(cas.elapsed())));
            break;
        }
        case Ukaz::Krok:
            // No yield: only the bar's step brings the text.
            QThread::msleep(frmAnimCopy::POPIS_MS + 10);
            pred.start();
            a->prbAnim->setValue(4);
            break;
        case Ukaz::KonecPruhu:
            pred.start();
            a->prbAnim->setValue(10);
            break;
        case Ukaz::Malovani:
            // In its turn, but nothing has yielded or stepped.
            QThread::msleep(frmAnimCopy::POPIS_MS + 10);
            pred.start();
            a->parentWidget()->repaint();
            // The label's own update after that paint.
            QCoreApplication::processEvents();
            break;
        case Ukaz::DalsiText:
            QThread::msleep(frmAnimCopy::POPIS_MS + 10);
            pred.start();
            a->popis(text);
            break;
        }
        QVERIFY(!m.texty.isEmpty());
        QCOMPARE(m.texty.constLast(), text);

        // Painted, the label waits for its turn again.
        const QStringList malovane = m.texty;
        a->popis(u8("Probíhá export a formátování rizik. (5/10)"));
        QCoreApplication::processEvents();
        if (pred.elapsed() < frmAnimCopy::POPIS_MS)
            QCOMPARE(m.texty, malovane);
        a->ukonci();
        break;
    }
}
