#include "frame/ui/mdikalvem.h"

#include "core/prevody.h"
#include "db/ochrana/cekani.h"
#include "db/ochrana/hlidac.h"
#include "db/ochrana/zpravy.h"
#include "frame/prihlaseni.h"
#include "frame/relace.h"
#include "frame/rozmery.h"
#include "frame/sluzby.h"
#include "frame/soubory.h"
#include "ui/detskeokno.h"
#include "ui/okna.h"
#include "ui/prace.h"
#include "ui/prompts.h"
#include "ui/twipy.h"

#include "verze.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

namespace {
QPointer<MDIKalvem> g_okno;
}

MDIKalvem* MDIKalvem::instance()
{
    return g_okno.data();
}

MDIKalvem::MDIKalvem(Relace& relace)
    : m_relace(relace)
{
    setObjectName(QStringLiteral("MDIKalvem"));
    setAttribute(Qt::WA_DeleteOnClose);
    g_okno = this;
    setWindowTitle(QStringLiteral("Davururav iveru "));

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiKalvem"));
    m_mdi->setBackground(QColor(224, 224, 224));
    setCentralWidget(m_mdi);

    QStatusBar* stb = statusBar();
    stb->setObjectName(QStringLiteral("stbKalvem"));
    m_panelUzivatel = new QLabel(QStringLiteral("Uživatel :"), stb);
    m_panelUzivatel->setObjectName(QStringLiteral("stbKalvemPanel1"));
    m_panelDatabaze = new QLabel(QStringLiteral("Aktuální databáze :"), stb);
    m_panelDatabaze->setObjectName(QStringLiteral("stbKalvemPanel2"));
    stb->addWidget(m_panelUzivatel, 1);
    stb->addWidget(m_panelDatabaze, 3);

    vytvorNabidky();

    m_tmrPrava = new QTimer(this);
    m_tmrPrava->setObjectName(QStringLiteral("tmrPrava"));
    m_tmrPrava->setInterval(10000);
    connect(m_tmrPrava, &QTimer::timeout, this, &MDIKalvem::tmrPrava_Timer);
    m_tmrPrava->start();

    okna::hostujV(m_mdi);

    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &MDIKalvem::zmenaAktivnihoOkna);

    // A crash's journal that cannot be replayed, read or removed, or something that is no
    // journal in its place, can stop any read of the open database, also one the user did not
    // ask for (the rights refresh). The session's own
    // connection then ends the session, once the statement that met it is over.
    // The main window of the moment takes it: choosing another database replaces the window.
    kdb::hlidac::priOdmitnutiDeniku() = [](const QString& cesta, kdb::DbError::Soubor odmitnuti) {
        MDIKalvem* w = MDIKalvem::instance();
        const kdb::Database* db = w ? w->m_relace.dbHlavni.get() : nullptr;
        if (db && kdb::hlidac::cestaEnginu(db->path()) == cesta)
            QMetaObject::invokeMethod(w, [w, db, odmitnuti] { w->odmitnutyDenik(db, odmitnuti); },
                                      Qt::QueuedConnection);
    };

    // MDIForm_Load
    nastavRozmery(rozmery::VYCHOZI_VYSKA, rozmery::VYCHOZI_SIRKA);
}

MDIKalvem::~MDIKalvem()
{
    if (g_okno == this)
        g_okno = nullptr;
}

void MDIKalvem::nastavRozmery(int vyskaTwips, int sirkaTwips)
{
    // A stored size may come from a larger screen or from a row edited elsewhere: the window
    // takes no more than this screen's free area, and that is the size it stores again.
    const QSize pixely(twipy::naPixely(sirkaTwips), twipy::naPixely(vyskaTwips));
    const QSize mez = naObrazovku(pixely, this);
    m_sirkaTwips = mez.width() == pixely.width() ? sirkaTwips : twipy::zPixelu(mez.width());
    m_vyskaTwips = mez.height() == pixely.height() ? vyskaTwips : twipy::zPixelu(mez.height());
    // The window system does not size a maximised or minimised window; the remembered
    // size is kept and stored again when the window closes.
    if (isMaximized() || isMinimized() || isFullScreen())
        return;
    resize(mez);
}

void MDIKalvem::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (isMaximized() || isMinimized() || isFullScreen())
        return;
    // Twips are kept as set while the pixels still match them, so a stored size comes back
    // exactly; a size the user gives the window replaces them.
    if (twipy::naPixely(m_sirkaTwips) != width())
        m_sirkaTwips = twipy::zPixelu(width());
    if (twipy::naPixely(m_vyskaTwips) != height())
        m_vyskaTwips = twipy::zPixelu(height());
}

void MDIKalvem::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // The first showing counts as an activation even where the window system does not
    // give the new window the focus, but only once the window system shows the window:
    // until then it has not placed it, and the login dialog that the activation offers
    // would be centred on a place the window does not stand at.
    if (!m_aktivovano)
        windowHandle()->installEventFilter(this);
}

bool MDIKalvem::eventFilter(QObject* o, QEvent* e)
{
    // The window's first expose event shows it. The activation comes after it has been
    // handled, so that the window is painted behind the login dialog.
    if (o == windowHandle() && e->type() == QEvent::Expose) {
        windowHandle()->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (!m_aktivovano)
                MDIForm_Activate();
        });
    }
    return QMainWindow::eventFilter(o, e);
}

void MDIKalvem::zmenaAktivnihoOkna(QWindow* okno)
{
    if (m_uzavreno)
        return;
    QWindow* moje = windowHandle();
    if (!okno) // the program lost the focus to another application
        return;
    if (okno == moje) {
        // The first activation comes with the showing (showEvent()), which the focus may
        // precede.
        if (m_aktivovano && m_jineOkno)
            MDIForm_Activate();
        return;
    }
    // Popup menus and tooltips are part of this window's use, not a return from elsewhere.
    if (okno->type() == Qt::Popup || okno->type() == Qt::ToolTip)
        return;
    if (m_potlaceni == 0)
        m_jineOkno = true;
}

void MDIKalvem::MDIForm_Activate()
{
    if (m_vAktivaci || m_uzavreno)
        return;
    m_vAktivaci = true;
    ++m_potlaceni;
    m_aktivovano = true;
    do {
        m_znovu = false;
        m_jineOkno = false;
        Relace& s = m_relace;
        ObnovStavovyRadek();
        if (!prevody::orizni(s.CestaDatabaze).isEmpty() && soubory::existujeSoubor(s.CestaDatabaze) && !s.Prihlasen &&
            !s.PrihlaseniZruseno && !s.PrihlaseniNabidnuto) {
            s.PrihlaseniNabidnuto = true;
            mnuNastPrih_Click();
            if (m_uzavreno)
                break;
        }
        if (s.Prihlasen)
            sluzby::NactiAlgoritmus();
        tmrPrava_Timer();
    } while (m_znovu && !m_uzavreno);
    m_jineOkno = false;
    --m_potlaceni;
    m_vAktivaci = false;
}

// The end of a command that showed a window of its own (the login): the main window
// becomes active again, and its activation runs with the new state.
void MDIKalvem::poPrikazuSOknem()
{
    if (m_vAktivaci)
        m_znovu = true;
    else
        MDIForm_Activate();
}

void MDIKalvem::tmrPrava_Timer()
{
    // Another opening may have refused the file since (a cut journal, a failed check): the
    // session ends as a refused login ends, before its next save could write into the file.
    if (m_relace.dbHlavni) {
        const kdb::DbError::Soubor odmitnuti = m_relace.dbHlavni->zakazZnackou();
        if (odmitnuti != kdb::DbError::Soubor::Zadny) {
            odmitnutyDenik(m_relace.dbHlavni.get(), odmitnuti);
            return;
        }
    }
    if (m_relace.Prihlasen)
        sluzby::NastavPrava(this);
    zakazNeregistrovane();
}

void MDIKalvem::ObnovStavovyRadek()
{
    const Relace& s = m_relace;
    m_panelUzivatel->setText(QStringLiteral("Uživatel : ") + s.PrihlasenyUzivatel);
    m_panelDatabaze->setText(QStringLiteral("Aktuální databáze : ") + s.CestaDatabaze);
    NastavMenu();
    setWindowTitle(QStringLiteral("Davururav iveru      verze : ") + QString::fromLatin1(kalvem::VERZE) +
                   QStringLiteral("  testovací beta"));
}

// Closes the child windows as their close boxes do, each through its own close handling.
// False as soon as one stays open (its user kept it); the windows after it are not asked.
bool MDIKalvem::zavriOkna()
{
    // The active window goes last: closing the others activates no window on the way out,
    // so none runs its activation (and reloads) only to be closed.
    QList<QPointer<QMdiSubWindow>> ramce;
    for (QMdiSubWindow* r : m_mdi->subWindowList()) {
        if (r != m_mdi->currentSubWindow())
            ramce.append(r);
    }
    if (m_mdi->currentSubWindow())
        ramce.append(m_mdi->currentSubWindow());
    for (const QPointer<QMdiSubWindow>& r : ramce) {
        // A window may have taken another one along when it closed.
        if (r && m_mdi->subWindowList().contains(r.data()) && !r->close())
            return false;
    }
    return true;
}

// The one end of a session: a command that ends with the database unreadable logs nobody
// in. The connection goes first, so that nothing, not even a window's size stored as it
// closes, is written to a file that could not be opened or read; then the windows of the
// session close as at another user's login, so that none of them goes on working on behalf
// of nobody. The menus become those of nobody logged in, rights included: without a
// connection the rights grant nothing, so no item that a right showed stays.
void MDIKalvem::nikdoNeniPrihlasen()
{
    Relace& s = m_relace;
    s.dbHlavni.reset();
    s.Prihlasen = false;
    s.PrihlasenyUzivatel.clear();
    s.HesloUzivatele.clear();
    zavriOkna();
    sluzby::NastavPrava(this);
    ObnovStavovyRadek();
}

// The open database `db` met a crash's journal refused (`odmitnuti`), or another opening has
// refused its file since: the session ends as a refused login ends it, with its message. A
// message or dialog that is up, a command in progress or an export that yields finishes first.
void MDIKalvem::odmitnutyDenik(const kdb::Database* db, kdb::DbError::Soubor odmitnuti)
{
    Relace& s = m_relace;
    if (!db || s.dbHlavni.get() != db)
        return; // the session has ended or changed meanwhile
    if (QApplication::activeModalWidget() || m_potlaceni > 0 || prace::bezi()) {
        QTimer::singleShot(200, this, [this, db, odmitnuti] { odmitnutyDenik(db, odmitnuti); });
        return;
    }
    // A file that can be read no more is said with the reason its connection keeps, and named as
    // the session opened it: a command may have cleared the path of a file it no longer found
    // (the creation, the choice of a database), and then the login the message promises is had
    // only after the file is chosen again.
    const QString text =
        kdb::zpravy::odmitnuti(odmitnuti, db->path(), db->ztrataSouboru(), s.CestaDatabaze != db->path());
    nikdoNeniPrihlasen();
    prompts().zprava(text, QString(), Prompts::Ikona::Kriticka);
}

void MDIKalvem::closeEvent(QCloseEvent* e)
{
    // A running export still uses the database and its window.
    if (prace::bezi()) {
        e->ignore();
        return;
    }
    if (!m_uzavreno)
        MDIForm_Unload();
    e->accept();
}

void MDIKalvem::MDIForm_Unload()
{
    m_uzavreno = true;
    m_tmrPrava->stop();
    // Nothing of the closing was asked for (sizes stored, checks of the windows): all of
    // it waits for another copy's lock as briefly as one such piece of work, not each.
    kdb::KratkeCekani kratce;
    // The child windows go first, each through its own close handling.
    m_mdi->closeAllSubWindows();
    okna::proKazde([](QWidget* w) { w->close(); });

    // The size is a convenience: a failure to store it is ignored.
    Relace& s = m_relace;
    if (s.dbHlavni && !s.PrihlasenyUzivatel.isEmpty())
        rozmery::uloz(*s.dbHlavni, s.PrihlasenyUzivatel, rozmery::HLAVNI_OKNO, {m_vyskaTwips, m_sirkaTwips});

    okna::nastavHostitele({});
    if (g_okno == this)
        g_okno = nullptr;
}
