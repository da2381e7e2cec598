#include "ui/otevrenisouboru.h"

#include "ui/otvirac.h"
#include "ui/prace.h"
#include "ui/presypaci.h"
#include "ui/prompts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

// How long the window waits for the opener's answer. A desktop's launcher answers well
// within it; the generic opener spends it only when it runs the program itself, or when
// it is slow to find none (the message then comes later).
constexpr int CEKANI_MS = 2000;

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

    // Watched by the application, so that an opener still running when the window is gone
    // reports to it; when the program ends, the opener and the viewer it runs stay.
    // An absolute path is never taken for a URL; it goes as one argument whatever it holds.
    Otvirac* otvirac = Otvirac::spust(program, absolutni, QCoreApplication::instance());
    if (!otvirac) {
        prompts().zprava(zprava);
        return false;
    }
    if (otvirac->bezi()) {
        QEventLoop smycka;
        QObject::connect(otvirac, &Otvirac::skoncil, &smycka, &QEventLoop::quit);
        QTimer::singleShot(CEKANI_MS, &smycka, &QEventLoop::quit);
        // The window that asked goes on when the wait ends: the main window neither closes
        // nor changes the database meanwhile.
        const prace::Bezi bezi;
        Presypaci presypaci;
        smycka.exec(QEventLoop::ExcludeUserInputEvents);
    }

    if (!otvirac->bezi()) {
        const bool ok = otvirac->uspel();
        delete otvirac;
        if (!ok)
            prompts().zprava(zprava);
        return ok;
    }
    QObject::connect(otvirac, &Otvirac::skoncil, otvirac, [otvirac, zprava] {
        if (!otvirac->uspel())
            prompts().zprava(zprava);
        otvirac->deleteLater();
    });
    return true;
}
