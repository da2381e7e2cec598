#pragma once

#include <QObject>

#include <sys/types.h>

class QSocketNotifier;
class QTimer;

// A program started for the user (the desktop's opener) that this program watches but never
// ends. It belongs to its parent object only as a watcher: when the parent (the application)
// goes first, the started program runs on, its parent becomes the system's, and nothing is
// reported.
class Otvirac : public QObject {
    Q_OBJECT
public:
    // Starts `program` with `argument` as its one argument, its input from /dev/null and
    // the program's output and environment; nullptr when it could not be started.
    static Otvirac* spust(const QString& program, const QString& argument, QObject* rodic);
    ~Otvirac() override;

    bool bezi() const { return m_bezi; }
    // Once it has ended: whether it ended of itself with status 0.
    bool uspel() const;

    // Opens a descriptor of the started process (pidfd_open), or fails with -1. Tests put
    // in one that fails.
    static int (*otevriDeskriptor)(pid_t pid);

signals:
    void skoncil();

private:
    Otvirac(pid_t pid, int pidfd, QObject* rodic);
    void zkontroluj();

    pid_t m_pid;
    int m_pidfd;
    QSocketNotifier* m_hlidac = nullptr; // with a descriptor
    QTimer* m_dotaz = nullptr;           // without one
    bool m_bezi = true;
    int m_stav = 0; // of waitpid()
};
