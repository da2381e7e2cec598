#include "ui/presypaci.h"

#include "db/cekani.h"

#include <QThread>
#include <QTimer>

namespace {
// Hourglasses that waits for a lock have put up and that are still shown.
int g_cekani = 0;
}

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
        QTimer::singleShot(0, qApp, &skonciCekaniNaZamek);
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
    QTimer::singleShot(0, qApp, &skonciCekaniNaZamek);
}
