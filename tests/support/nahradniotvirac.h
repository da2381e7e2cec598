#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/types.h>

// A stand-in for the desktop's opener, first on PATH while the object lives: a script named
// xdg-open that records the arguments of each call and ends with `kod` (0: the program
// started; 3: no program for the file). With `drzet`, each call waits until uvolni() before
// it ends, as the generic opener does while it runs the program. The script runs under
// `interpret`; one that does not exist makes every call fail to start.
class NahradniOtvirac {
public:
    explicit NahradniOtvirac(int kod, bool drzet = false, const QByteArray& interpret = "/bin/sh");
    // Waits for every opener the program started to end and report, then restores PATH.
    ~NahradniOtvirac();
    NahradniOtvirac(const NahradniOtvirac&) = delete;
    NahradniOtvirac& operator=(const NahradniOtvirac&) = delete;

    // The arguments of each call so far.
    QList<QStringList> volani() const;
    // What each call had as its input (the target of its descriptor 0).
    QStringList vstupy() const;
    // The process of each call.
    QList<pid_t> procesy() const;
    // The signals each call ignored as it started (bit n - 1 for signal n).
    QList<quint64> ignorovane() const;
    // Lets the held calls end; false while none was held to let go. The openers of this
    // process are waited for until they hold; a call of another process is let go only if
    // it holds already.
    bool uvolni();

    // Waits until every opener the program started has ended and shown what it reports.
    static void pockejNaOtvirace();

private:
    QTemporaryDir m_slozka;
    QByteArray m_path;
    bool m_drzet;
};
