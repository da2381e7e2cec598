#pragma once

#include <QObject>

#include <sys/types.h>

class QSocketNotifier;
class QTimer;

// A program started for the user (the desktop's opener, the system information tool) that
// this program watches but never ends. It belongs to its parent object only as a watcher: when
// the parent (the application) goes first, the started program runs on, its parent becomes the
// system's, and nothing is reported. Watched, it is reaped when it ends: never left a zombie.
//
// What this program ignores (a write past the file size limit must fail, not end it) is not
// the started program's choice: it begins with every signal at its default.
class Otvirac : public QObject {
    Q_OBJECT
public:
    // Starts `program` with `argument` as its one argument, its input from /dev/null and
    // the program's output and environment; nullptr when it could not be started.
    static Otvirac* spust(const QString& program, const QString& argument, QObject* rodic);
    // Starts `program` without arguments, otherwise as spust(), in a session of its own: what
    // the terminal this program was started from sends to its processes (Ctrl+C, its
    // closing) does not reach it.
    static Otvirac* spustSamostatne(const QString& program, QObject* rodic);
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
    static Otvirac* spust(const QByteArray& cesta, char* const argv[], bool vlastniRelace, QObject* rodic);
    void zkontroluj();

    pid_t m_pid;
    int m_pidfd;
    QSocketNotifier* m_hlidac = nullptr; // with a descriptor
    QTimer* m_dotaz = nullptr;           // without one
    bool m_bezi = true;
    int m_stav = 0; // of waitpid()
};
