#include "ui/presypaci.h"

#include "db/ochrana/cekani.h"

#include <QThread>
#include <QTimer>

namespace {
// Hourglasses that waits for a lock have put up and that are still shown.
int g_cekani = 0;
// How deep the window thread is in events that a command lets run (udalostiVPrikazu), and
// whether the end of a wait came up there and waits for the command's end.
int g_vPrikazu = 0;
bool g_konecOdlozen = false;

// The end of a wait, queued for the thread's event loop. Events that a command lets run
// in its middle are no return to the event loop: the command goes on and keeps its budget.
void konecCekaniVeSmycce()
{
    if (g_vPrikazu > 0) {
        g_konecOdlozen = true;
        return;
    }
    skonciCekaniNaZamek();
}
} // namespace

void ukazujCekaniNaZamek()
{
    kdb::priCekaniNaZamek() = [] {
        // Another copy of the program (a thread of a test, too) waits unseen.
        if (!qApp || QThread::currentThread() != qApp->thread())
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++g_cekani;
        // Every statement of the command waits out of one budget, so that the command
        // gives up after about as long as one statement would wait.
        if (!kdb::spolecneCekaniBezi())
            kdb::zacniSpolecneCekani(kdb::CEKANI_MS);
        // The wait is over when the window thread next runs its event loop.
        QTimer::singleShot(0, qApp, &konecCekaniVeSmycce);
    };
}

void skonciCekaniNaZamek()
{
    kdb::skonciSpolecneCekani();
    for (; g_cekani > 0; --g_cekani)
        QApplication::restoreOverrideCursor();
}

ZpravaPriCekani::ZpravaPriCekani()
    : m_vzdano(kdb::spolecneCekaniVzdano())
{
    skonciCekaniNaZamek();
}

ZpravaPriCekani::~ZpravaPriCekani()
{
    // A message box's own event loop has already ended the budget: the rest of the command
    // gets none, until the thread next runs its event loop.
    if (!m_vzdano || !qApp)
        return;
    kdb::zacniSpolecneCekani(0);
    QTimer::singleShot(0, qApp, &konecCekaniVeSmycce);
}

void udalostiVPrikazu()
{
    ++g_vPrikazu;
    QCoreApplication::processEvents();
    if (--g_vPrikazu == 0 && g_konecOdlozen) {
        g_konecOdlozen = false;
        QTimer::singleShot(0, qApp, &konecCekaniVeSmycce);
    }
}
