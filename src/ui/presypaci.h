#pragma once

#include <QApplication>

// The hourglass while the window thread works or waits (for another copy's lock on the
// database file, for a long command), back to the previous pointer on every way out of
// the scope. Keep the scope clear of messages and dialogs: they would show the hourglass.
class Presypaci {
public:
    Presypaci() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Presypaci() { QApplication::restoreOverrideCursor(); }
    Presypaci(const Presypaci&) = delete;
    Presypaci& operator=(const Presypaci&) = delete;
};

// Shows the hourglass whenever a statement of the window thread waits for another copy's
// lock on the database file, whichever command runs it, until the thread is back in its
// event loop or shows a message. Until then every wait of the thread takes from one
// budget: the command the user gave waits about as long in all as one statement may.
void ukazujCekaniNaZamek();
// Takes down the hourglasses of waits that are over and ends the command's budget.
void skonciCekaniNaZamek();

// Lets the window thread run its pending events (a repaint, a click on a progress window's
// "Storno") in the middle of a command: unlike the thread's return to its event loop, it
// ends neither the hourglass of a wait nor the command's budget, so that the whole command
// still waits about one statement's time for another copy's lock.
void udalostiVPrikazu();

// For the length of a message: the hourglass goes and the command's budget ends, so that
// what the user answers waits afresh. A command that has given up waiting
// (kdb::spolecneCekaniVzdano) tells the user by the message that the file is in use: after
// it, the rest of the command fails at once for the lock, until the thread is back in its
// event loop, instead of waiting again.
class ZpravaPriCekani {
public:
    ZpravaPriCekani();
    ~ZpravaPriCekani();
    ZpravaPriCekani(const ZpravaPriCekani&) = delete;
    ZpravaPriCekani& operator=(const ZpravaPriCekani&) = delete;

private:
    bool m_vzdano;
};
