#include "ui/otevrenisouboru.h"

#include "ui/prace.h"
#include "ui/presypaci.h"
#include "ui/prompts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

// How long the window waits for the opener's answer. A desktop's launcher answers well
// within it; the generic opener spends it only when it runs the program itself, or when
// it is slow to find none (the message then comes later).
constexpr int CEKANI_MS = 2000;

bool otevreno(const QProcess& otvirac)
{
    return otvirac.error() != QProcess::FailedToStart && otvirac.exitStatus() == QProcess::NormalExit
           && otvirac.exitCode() == 0;
}

} // namespace

bool otevriSoubor(const QString& cesta, const QString& zprava)
{
    const QString absolutni = QFileInfo(cesta).absoluteFilePath();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        if (QDesktopServices::openUrl(QUrl::fromLocalFile(absolutni)))
            return true;
        prompts().zprava(zprava);
        return false;
    }

    // Owned by the application, so that an opener still running when the window is gone
    // reports to it and is not left behind.
    auto* otvirac = new QProcess(QCoreApplication::instance());
    otvirac->setObjectName(QStringLiteral("otevirac"));
    otvirac->setProgram(program);
    // An absolute path is never taken for a URL; the list keeps it one argument whatever it holds.
    otvirac->setArguments({absolutni});
    otvirac->setStandardInputFile(QProcess::nullDevice());
    otvirac->setProcessChannelMode(QProcess::ForwardedChannels);

    QEventLoop smycka;
    QObject::connect(otvirac, &QProcess::finished, &smycka, &QEventLoop::quit);
    QObject::connect(otvirac, &QProcess::errorOccurred, &smycka, &QEventLoop::quit);
    QTimer::singleShot(CEKANI_MS, &smycka, &QEventLoop::quit);
    otvirac->start();
    if (otvirac->state() != QProcess::NotRunning) {
        // The window that asked goes on when the wait ends: the main window neither closes
        // nor changes the database meanwhile.
        const prace::Bezi bezi;
        Presypaci presypaci;
        smycka.exec(QEventLoop::ExcludeUserInputEvents);
    }

    if (otvirac->state() == QProcess::NotRunning) {
        const bool ok = otevreno(*otvirac);
        delete otvirac;
        if (!ok)
            prompts().zprava(zprava);
        return ok;
    }
    QObject::connect(otvirac, &QProcess::finished, otvirac, [otvirac, zprava] {
        if (!otevreno(*otvirac))
            prompts().zprava(zprava);
        otvirac->deleteLater();
    });
    return true;
}
