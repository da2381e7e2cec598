#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// The immutable attribute of a file or folder, which keeps everyone, root too, from writing,
// renaming or removing it (and a folder from taking or losing a name) until the system's
// administrator lifts it. Set by nastav(); lifted by zrus() or, at the latest, when this goes.
class Nemenny {
public:
    Nemenny() = default;
    ~Nemenny()
    {
        zrus();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Nemenny(const Nemenny&) = delete;
    Nemenny& operator=(const Nemenny&) = delete;

    // False where the file system has no such attribute or this user may not set it.
    bool nastav(const QString& cesta)
    {
        if (m_fd < 0)
            m_fd = ::open(QFile::encodeName(cesta).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        int priznaky = 0;
        m_nastaven = m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &priznaky) == 0 &&
                     (priznaky |= FS_IMMUTABLE_FL, ::ioctl(m_fd, FS_IOC_SETFLAGS, &priznaky) == 0);
        return m_nastaven;
    }

    // As the administrator lifts it; true where it is lifted (or was not set).
    bool zrus()
    {
        if (!m_nastaven)
            return true;
        int priznaky = 0;
        if (::ioctl(m_fd, FS_IOC_GETFLAGS, &priznaky) != 0 ||
            (priznaky &= ~FS_IMMUTABLE_FL, ::ioctl(m_fd, FS_IOC_SETFLAGS, &priznaky) != 0))
            return false;
        m_nastaven = false;
        return true;
    }

private:
    int m_fd = -1;
    bool m_nastaven = false;
};
