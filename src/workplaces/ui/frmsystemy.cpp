#include "workplaces/ui/frmsystemy.h"

#include "frame/relace.h"
#include "workplaces/ui/prvky.h"

#include "db/database.h"
#include "frame/prava.h"
#include "ui/komunikaceprompts.h"
#include "ui/chybacteni.h"
#include "ui/napoveda.h"
#include "ui/vyberovepole.h"
#include "ui/ovladace.h"
#include "ui/kontrolaprav.h"
#include "ui/obrazky.h"
#include "ui/okna.h"
#include "ui/popupy.h"
#include "ui/prompts.h"
#include "ui/uvolneniklavesy.h"
#include "workplaces/cesta.h"
#include "workplaces/pracovnici.h"
#include "workplaces/stav.h"
#include "workplaces/strom.h"
#include "workplaces/ulozeni.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <functional>

using namespace pracoviste;

namespace {

// Design sizes in twips: the window's outer size at its minimum, and the inside the
// controls are placed in at that size.
constexpr int SIRKA_OKNA = 7740;
constexpr int VYSKA_OKNA = 4770;
constexpr int SIRKA = 7620;
constexpr int VYSKA = 4380;

const QString TITULEK = QStringLiteral("Systémy");

// The tree of systems. The window reacts to the release of a mouse button, and needs to
// know the node that was selected before a click changes the selection. The right button
// shows the popup menu for the system on display: it does not select.
class StromSystemu : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    std::function<void()> priStisku;
    std::function<void(Qt::MouseButton, const QPoint&)> priUvolneni;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (priStisku)
            priStisku();
        if (e->button() == Qt::RightButton) {
            e->accept();
            return;
        }
        QTreeWidget::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QTreeWidget::mouseReleaseEvent(e);
        if (priUvolneni)
            priUvolneni(e->button(), e->globalPosition().toPoint());
    }
};

QAction* polozkaPopupu(const char* nazev)
{
    QMenu* m = popupy::menu(QStringLiteral("mnuSystTrv"));
    return m ? m->findChild<QAction*>(QString::fromLatin1(nazev)) : nullptr;
}

void ukazPolozku(const char* nazev, bool viditelna)
{
    if (QAction* a = polozkaPopupu(nazev))
        a->setVisible(viditelna);
}

} // namespace

frmSystemy::frmSystemy(Relace& relace, QWidget* parent)
    : DetskeOkno(parent)
    , m_relace(relace)
{
    setObjectName(JMENO);
    napovedaNaF1(this);
    setWindowTitle(TITULEK);
    QFont tucne = font();
    tucne.setBold(true);

    auto* strom = new StromSystemu(this);
    trvSystemy = pojmenuj(strom, "trvSystemy");
    trvSystemy->setHeaderHidden(true);
    trvSystemy->setRootIsDecorated(true);
    trvSystemy->setIndentation(tw(400));
    trvSystemy->setSelectionMode(QAbstractItemView::SingleSelection);
    trvSystemy->setContextMenuPolicy(Qt::PreventContextMenu);
    trvSystemy->setExpandsOnDoubleClick(true);
    strom->priStisku = [this] { stiskMysi(); };
    strom->priUvolneni = [this](Qt::MouseButton b, const QPoint& kde) { uvolneniMysi(b, kde); };
    // Only a key pressed in the tree is a move through it: the letter that chose an item of
    // its popup menu, or Enter on a menu item that opened the window, is released here too.
    priUvolneniKlavesy(trvSystemy, [this](QKeyEvent*) { uvolneniKlavesy(); });

    fraSystemy = pojmenuj(new QFrame(this), "fraSystemy");
    fraSystemy->setFrameShape(QFrame::StyledPanel);
    auto stitek = [&](const char* jmeno, const QString& text, int x, int y, int w, int h) {
        auto* l = pojmenuj(new QLabel(text, fraSystemy), jmeno);
        l->setFont(tucne);
        QRect g = tw(x, y, w, h);
        g.setWidth(qMax(g.width(), l->sizeHint().width()));
        l->setGeometry(g);
        return l;
    };
    lblSystem = stitek("lblSystem", QStringLiteral("Systém :"), 120, 240, 855, 255);
    txtSystem = pojmenuj(new QLineEdit(fraSystemy), "txtSystem");
    txtSystem->setGeometry(tw(240, 480, 3615, 285));
    txtSystem->setMaxLength(50);
    lblNadrazeny = stitek("lblNadrazeny", QStringLiteral("Nadřazený systém :"), 120, 960, 1935, 255);
    // A parent is picked from the list: typed text is erased (the empty text is a root).
    cmbNadrazeny = pojmenuj(new VyberovePole(fraSystemy, [this] { return Pripraveno; }), "cmbNadrazeny");
    cmbNadrazeny->lineEdit()->setMaxLength(50);
    cmbNadrazeny->setGeometry(tw(240, 1200, 3615, 315));
    lblPracovnici = stitek("lblPracovnici", QStringLiteral("Pracovníci :"), 120, 1800, 1095, 255);
    lstPracovnici = pojmenuj(new QListWidget(fraSystemy), "lstPracovnici");
    lstPracovnici->setGeometry(tw(1440, 1800, 2415, 1815));
    lstPracovnici->setSortingEnabled(true);
    cmdPracovnici = tlacitko(fraSystemy, "cmdPracovnici", QStringLiteral("..."));
    cmdPracovnici->setGeometry(tw(480, 2160, 375, 255));
    cmdPracovnici->setFont(tucne);
    cmdUlozit = tlacitko(this, "cmdUlozit", QStringLiteral("Uložit změny v systému"));
    cmdUlozit->setFont(tucne);
    cmdUlozit->setAutoDefault(false);
    cmdZavrit = tlacitko(this, "cmdZavrit", QStringLiteral("Zavřít"));
    cmdZavrit->setFont(tucne);
    cmdZavrit->setAutoDefault(false);
    setTabOrder(trvSystemy, txtSystem);

    connect(txtSystem, &QLineEdit::textChanged, this, &frmSystemy::Zviditelniulozeni);
    connect(cmbNadrazeny->lineEdit(), &QLineEdit::textChanged, this, &frmSystemy::Zviditelniulozeni);
    connect(cmbNadrazeny, &QComboBox::activated, this, &frmSystemy::Zviditelniulozeni);
    connect(cmdPracovnici, &QPushButton::clicked, this,
            [] { okna::zobraz(QStringLiteral("frmSystemPracovnici")); });
    connect(cmdUlozit, &QPushButton::clicked, this, &frmSystemy::cmdUlozit_Click);
    connect(cmdZavrit, &QPushButton::clicked, this, &DetskeOkno::zavri);

    // The popup menu belongs to the main window; its commands act on this window while
    // it is open.
    const struct {
        const char* polozka;
        void (frmSystemy::*prikaz)();
    } prikazy[] = {{"mnuSystTrvNovy", &frmSystemy::mnuSystTrvNovy_Click},
                   {"mnuSystTrvUpravit", &frmSystemy::mnuSystTrvUpravit_Click},
                   {"mnuSystTrvVymazat", &frmSystemy::mnuSystTrvVymazat_Click}};
    for (const auto& p : prikazy) {
        if (QAction* a = polozkaPopupu(p.polozka))
            connect(a, &QAction::triggered, this, p.prikaz);
    }

    nastavVelikost(SIRKA_OKNA, VYSKA_OKNA);
    setMinimumSize(size());

    Pripraveno = false;
    zamkni(true);
    cmdUlozit->hide();
    NaplneniStromu();
}

frmSystemy::~frmSystemy() = default;

void frmSystemy::zamkni(bool zamceno)
{
    txtSystem->setReadOnly(zamceno);
    cmbNadrazeny->setZamceno(zamceno);
    cmdPracovnici->setEnabled(!zamceno);
}

QTreeWidgetItem* frmSystemy::uzel(const QString& system) const
{
    return m_uzly.value(system);
}

QTreeWidgetItem* frmSystemy::vybranyUzel() const
{
    const QList<QTreeWidgetItem*> vybrane = trvSystemy->selectedItems();
    return vybrane.isEmpty() ? nullptr : vybrane.first();
}

void frmSystemy::NaplneniStromu()
{
    Strom strom;
    try {
        if (kdb::Database* db = m_relace.dbHlavni.get())
            strom = sestavStrom(nactiSystemy(*db));
    } catch (const kdb::DbError& e) {
        m_chybaNacteni = e;
        return;
    }
    zobrazStrom(strom);
}

void frmSystemy::aktivovano()
{
    // A tree that could not be read is not shown empty: the window says why and goes.
    if (m_chybaNacteni) {
        const kdb::DbError e = *m_chybaNacteni;
        m_chybaNacteni.reset();
        hlasChybuCteni(e);
        QMetaObject::invokeMethod(this, &DetskeOkno::zavri, Qt::QueuedConnection);
    }
}

void frmSystemy::zobrazStrom(const Strom& strom)
{
    m_neulozeny.reset();
    trvSystemy->clear();
    m_uzly.clear();
    m_nezarazene = nullptr;
    naplnVyber(cmbNadrazeny, {}, QString());

    const bool prazdny = strom.umistene.empty() && strom.nezarazene.isEmpty();
    for (const char* nazev : {"mnuSystTrvUpravit", "mnuSystTrvVymazat", "mnuSystTrvBar1"})
        ukazPolozku(nazev, !prazdny);
    if (prazdny)
        return;

    const QIcon ikona = obrazky::slozka();
    std::vector<QTreeWidgetItem*> umistene;
    for (const UzelStromu& u : strom.umistene) {
        auto* polozka = u.rodic < 0 ? new QTreeWidgetItem(trvSystemy) : new QTreeWidgetItem(umistene[size_t(u.rodic)]);
        polozka->setText(0, u.system);
        polozka->setIcon(0, ikona);
        umistene.push_back(polozka);
        if (!m_uzly.contains(u.system))
            m_uzly.insert(u.system, polozka);
    }
    for (QTreeWidgetItem* polozka : umistene)
        polozka->setExpanded(true);
    if (!strom.nezarazene.isEmpty()) {
        m_nezarazene = new QTreeWidgetItem(trvSystemy);
        m_nezarazene->setText(0, nazevNezarazenych());
        m_nezarazene->setIcon(0, ikona);
        for (const QString& s : strom.nezarazene) {
            auto* polozka = new QTreeWidgetItem(m_nezarazene);
            polozka->setText(0, s);
            polozka->setIcon(0, ikona);
            if (!m_uzly.contains(s))
                m_uzly.insert(s, polozka);
        }
        m_nezarazene->setExpanded(false);
    }
    naplnVyber(cmbNadrazeny, strom.nadrazene(), QString());
    Pripraveno = true;
}

QStringList frmSystemy::pracovnici() const
{
    QStringList seznam;
    for (int i = 0; i < lstPracovnici->count(); ++i)
        seznam << lstPracovnici->item(i)->text();
    return seznam;
}

void frmSystemy::nastavPracovniky(const QStringList& seznam)
{
    lstPracovnici->clear();
    for (const QString& s : seznam)
        lstPracovnici->addItem(new CeskaPolozka(s));
}

void frmSystemy::nastavNadrazeny(const QString& text)
{
    cmbNadrazeny->setEditText(text);
}

void frmSystemy::ZobrazSystem()
{
    zamkni(true);
    cmdUlozit->hide();
    QTreeWidgetItem* vybrany = vybranyUzel();
    if (vybrany) {
        txtSystem->setText(vybrany->text(0));
        nastavNadrazeny(vybrany->parent() ? vybrany->parent()->text(0) : QString());
    } else {
        nastavNadrazeny(QString());
    }
    QStringList seznam;
    const bool nezarazene = vybrany && vybrany == m_nezarazene; // no system: no workers
    if (kdb::Database* db = m_relace.dbHlavni.get(); db && !nezarazene) {
        try {
            seznam = pracovniciSystemu(*db, txtSystem->text());
        } catch (const kdb::DbError& e) {
            hlasChybuCteni(e);
        }
    }
    nastavPracovniky(seznam);
    cmdUlozit->hide();
}

void frmSystemy::UzamkniEditaci()
{
    if (!cmdUlozit->isHidden()) {
        cmdUlozit->setFocus();
        return;
    }
    stavPracovist().RezimSystem.clear();
    zamkni(true);
}

void frmSystemy::Zviditelniulozeni()
{
    const StavPracovist& s = stavPracovist();
    const QString spojeni = pracovnici().join(QString());
    bool viditelne = false;
    if (!txtSystem->text().isEmpty()) {
        if (s.RezimSystem == QLatin1String("novy"))
            viditelne = true;
        else if (s.RezimSystem == QLatin1String("upravit"))
            viditelne = cmbNadrazeny->currentText() != s.PuvodniNadrazeny || txtSystem->text() != s.PuvodniSystem ||
                        spojeni != s.PuvodniPracovnici;
    }
    cmdUlozit->setVisible(viditelne);
}

void frmSystemy::NaplneniNadrazenych()
{
    const StavPracovist& s = stavPracovist();
    const QString zapamatovany = cmbNadrazeny->currentText();
    QStringList seznam;
    try {
        kdb::Database* db = m_relace.dbHlavni.get();
        for (const RadekSystemu& r : db ? nactiSystemy(*db) : std::vector<RadekSystemu>()) {
            if (s.RezimSystem == QLatin1String("upravit") && r.system == s.PuvodniSystem)
                continue;
            seznam << r.system;
        }
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e);
    }
    // Refilling the list is no change of the parent by the user.
    naplnVyber(cmbNadrazeny, seznam, zapamatovany);
}

void frmSystemy::mnuSystTrvNovy_Click()
{
    zamkni(false);
    // The system on display becomes the parent; the node of the unattached systems
    // stands for no system, so a new system under it is a root.
    const bool nezarazene = m_nezarazene && vybranyUzel() == m_nezarazene;
    nastavNadrazeny(nezarazene ? QString() : txtSystem->text());
    txtSystem->clear();
    nastavPracovniky({ostatni()});
    stavPracovist().RezimSystem = QStringLiteral("novy");
    txtSystem->setFocus();
    cmdUlozit->setText(QStringLiteral("Uložit nový systém"));
}

void frmSystemy::mnuSystTrvUpravit_Click()
{
    StavPracovist& s = stavPracovist();
    s.RezimSystem = QStringLiteral("upravit");
    s.PuvodniSystem = txtSystem->text();
    s.PuvodniNadrazeny = cmbNadrazeny->currentText();
    s.PuvodniPracovnici.clear();
    QTreeWidgetItem* vybrany = vybranyUzel();
    m_upravaNezarazeneho = m_nezarazene && vybrany && vybrany->parent() == m_nezarazene;
    NaplneniNadrazenych();
    zamkni(false);
    txtSystem->setFocus();
    s.PuvodniPracovnici = pracovnici().join(QString());
    cmdUlozit->setText(QStringLiteral("Uložit změny v systému"));

    // Neither the system nor a system below it can become its parent. The rows are
    // asked, not the tree: below a system filed under the unattached node hang systems
    // that the tree files there too.
    QStringList vylouceno;
    try {
        kdb::Database* db = m_relace.dbHlavni.get();
        vylouceno = systemSPotomky(db ? nactiSystemy(*db) : std::vector<RadekSystemu>(), s.PuvodniSystem);
    } catch (const kdb::DbError&) {
        vylouceno = {s.PuvodniSystem};
    }
    if (vybrany) {
        std::function<void(QTreeWidgetItem*)> pridejPodstrom = [&](QTreeWidgetItem* u) {
            if (!vylouceno.contains(u->text(0)))
                vylouceno << u->text(0);
            for (int i = 0; i < u->childCount(); ++i)
                pridejPodstrom(u->child(i));
        };
        pridejPodstrom(vybrany);
    }
    const QString text = cmbNadrazeny->currentText();
    QSignalBlocker b(cmbNadrazeny);
    QSignalBlocker bl(cmbNadrazeny->lineEdit());
    for (const QString& nazev : vylouceno) {
        const int i = cmbNadrazeny->findText(nazev, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0)
            cmbNadrazeny->removeItem(i);
    }
    cmbNadrazeny->setCurrentIndex(-1);
    cmbNadrazeny->setEditText(text);
}

void frmSystemy::mnuSystTrvVymazat_Click()
{
    stavPracovist().RezimSystem = QStringLiteral("vymazat");
    cmdUlozit->show();
    cmdUlozit->setText(QStringLiteral("Vymazat systém: '") + txtSystem->text() + QStringLiteral("'"));
}

void frmSystemy::stiskMysi()
{
    m_neulozeny.reset();
    if (!cmdUlozit->isHidden())
        m_neulozeny = vybranyUzel();
}

void frmSystemy::uvolneniMysi(Qt::MouseButton tlacitko, const QPoint& kde)
{
    if (m_neulozeny) {
        const auto odpoved = prompts().zprava(QStringLiteral("Změny v systému ") + txtSystem->text() +
                                                  QStringLiteral(" nejsou uloženy! Chcete pokračovat bez uložení?"),
                                              QStringLiteral("Neuložené změny"), Prompts::Ikona::Otaznik,
                                              Prompts::Tlacitka::AnoNe);
        if (odpoved != Prompts::Volba::Ano) {
            trvSystemy->setCurrentItem(*m_neulozeny); // none: nothing highlighted, as before
            m_neulozeny.reset();
            cmdUlozit->setFocus();
            return;
        }
        m_neulozeny.reset();
    }
    Pripraveno = false;
    UzamkniEditaci();
    if (tlacitko == Qt::RightButton) {
        QTreeWidgetItem* vybrany = vybranyUzel();
        const bool nezarazene = vybrany && vybrany == m_nezarazene;
        ukazPolozku("mnuSystTrvVymazat", vybrany && vybrany->childCount() == 0 && !nezarazene);
        // "&Upravit" needs a system on display; the node of the unattached systems is no
        // system, so it can be neither changed nor deleted. An empty tree keeps the
        // items as the build left them.
        if (QAction* upravit = polozkaPopupu("mnuSystTrvUpravit"); upravit && !m_uzly.isEmpty())
            upravit->setVisible(vybrany && !nezarazene);
        ZobrazSystem();
        if (QMenu* m = popupy::menu(QStringLiteral("mnuSystTrv")))
            prompts().popup(*m, kde);
    } else {
        ZobrazSystem();
    }
    Pripraveno = true;
}

void frmSystemy::uvolneniKlavesy()
{
    Pripraveno = false;
    UzamkniEditaci();
    ZobrazSystem();
    Pripraveno = true;
}

void frmSystemy::cmdUlozit_Click()
{
    StavPracovist& s = stavPracovist();
    const std::optional<Rezim> rezim = rezimZeSlova(s.RezimSystem);
    if (!rezim)
        return;
    if (!overPravoProUlozeni(m_relace.pravo(prava::Systemy)))
        return;

    Pozadavek p;
    p.rezim = *rezim;
    p.puvodni = s.PuvodniSystem;
    p.nazev = txtSystem->text();
    p.nadrazeny = cmbNadrazeny->currentText();
    if (*rezim == Rezim::Upravit && m_upravaNezarazeneho && *p.nadrazeny == s.PuvodniNadrazeny)
        p.nadrazeny.reset();
    p.pracovnici = pracovnici();
    p.dnes = QDate::currentDate();
    const QString rodic = *rezim == Rezim::Vymazat ? QString() : cmbNadrazeny->currentText();

    kdb::Database* db = m_relace.dbHlavni.get();
    if (!db)
        return;
    KomunikacePrompts k;
    const Vysledek v = uloz(*db, p, k);
    if (v.stav == Vysledek::Odmitnuto) {
        txtSystem->setFocus();
        return;
    }
    if (v.stav != Vysledek::Ulozeno)
        return;

    // The tree is built anew; the nodes that were expanded stay expanded.
    QSet<QString> rozbalene;
    bool nezarazeneRozbaleno = false;
    for (auto it = m_uzly.cbegin(); it != m_uzly.cend(); ++it) {
        if (it.value()->isExpanded())
            rozbalene.insert(it.key());
    }
    if (m_nezarazene)
        nezarazeneRozbaleno = m_nezarazene->isExpanded();

    Strom strom;
    QStringList vsechny;
    try {
        const std::vector<RadekSystemu> radky = nactiSystemy(*db);
        strom = sestavStrom(radky);
        for (const RadekSystemu& r : radky)
            vsechny << r.system;
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e);
    }
    zobrazStrom(strom);
    for (auto it = m_uzly.cbegin(); it != m_uzly.cend(); ++it)
        it.value()->setExpanded(rozbalene.contains(it.key()));
    if (m_nezarazene)
        m_nezarazene->setExpanded(nezarazeneRozbaleno);

    if (*rezim == Rezim::Vymazat) {
        // The deleted system is no longer on display.
        trvSystemy->setCurrentItem(nullptr);
        txtSystem->clear();
        nastavPracovniky({});
    } else if (QTreeWidgetItem* ulozeny = uzel(v.nazev)) {
        trvSystemy->setCurrentItem(ulozeny);
        txtSystem->setText(v.nazev);
    }

    // After a save the parent list offers every system, in table order.
    naplnVyber(cmbNadrazeny, vsechny, cmbNadrazeny->currentText());
    Pripraveno = false;
    nastavNadrazeny(rodic);
    Pripraveno = true;
    cmdUlozit->hide();
    zamkni(true);
}

bool frmSystemy::hlidejDelkuCesty()
{
    std::optional<QString> dlouha;
    kdb::Database* db = m_relace.dbHlavni.get();
    if (!db)
        return true; // no database, nothing to judge
    try {
        dlouha = prvniPrilisDlouha(*db);
    } catch (const kdb::DbError&) {
        return true; // what cannot be read cannot be judged; the window may go
    }
    if (!dlouha)
        return true;
    prompts().zprava(zpravaDelkyCesty(*dlouha), QString::fromUtf8(TITULEK_SYSTEM), Prompts::Ikona::Kriticka,
                     Prompts::Tlacitka::Ok);
    return false;
}

void frmSystemy::closeEvent(QCloseEvent* e)
{
    if (!hlidejDelkuCesty()) {
        e->ignore();
        return;
    }
    stavPracovist().RezimSystem.clear();
    DetskeOkno::closeEvent(e);
}

void frmSystemy::showEvent(QShowEvent* e)
{
    DetskeOkno::showEvent(e);
    if (m_napojeno)
        return;
    auto* ramec = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!ramec || !ramec->mdiArea())
        return;
    m_napojeno = true;
    m_aktivni = ramec->mdiArea()->activeSubWindow();
    connect(ramec->mdiArea(), &QMdiArea::subWindowActivated, this, &frmSystemy::priAktivaciOkna);
}

void frmSystemy::priAktivaciOkna(QMdiSubWindow* okno)
{
    // No window (the program lost the focus) is no change of the active window.
    if (!okno)
        return;
    auto* muj = qobject_cast<QMdiSubWindow*>(parentWidget());
    const bool opusteno = m_aktivni == muj && okno != muj;
    m_aktivni = okno;
    if (opusteno)
        hlidejDelkuCesty(); // the other window becomes active all the same
}

void frmSystemy::resizeEvent(QResizeEvent* e)
{
    DetskeOkno::resizeEvent(e);
    // The tree takes all growth; the frame and the buttons keep their size at the right.
    // Growth counts from the inside at the minimum size, which the window's frame sets.
    const QSize zaklad = minimumSize().isEmpty() ? QSize(tw(SIRKA), tw(VYSKA)) : minimumSize();
    const int dx = qMax(0, width() - zaklad.width());
    const int dy = qMax(0, height() - zaklad.height());
    trvSystemy->setGeometry(0, 0, tw(3375) + dx, tw(4335) + dy);
    fraSystemy->setGeometry(tw(3480) + dx, 0, tw(4095), tw(3855));
    // The Save button ends where "Zavřít" begins, so that both stay within reach.
    cmdUlozit->setGeometry(tw(3480) + dx, tw(3960) + dy, tw(6600 - 3480 - 105), tw(375));
    cmdZavrit->setGeometry(tw(6600) + dx, tw(3960) + dy, tw(975), tw(375));
}
