// A program that opens the file named by its argument through the program's own opening and
// ends as soon as the window would go on, with the opener still running: as the program ends
// when the user closes it while a document is open in its viewer. With "bez-deskriptoru" as
// its second argument it has no descriptor of the opener's process. Its exit code is the
// application's.
#include "ui/otevrenisouboru.h"
#include "ui/otvirac.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cerrno>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[2], "bez-deskriptoru") == 0) {
        Otvirac::otevriDeskriptor = [](pid_t) {
            errno = ENOSYS;
            return -1;
        };
    } else if (argc != 2) {
        return 2;
    }
    const QString soubor = QFile::decodeName(argv[1]);
    QTimer::singleShot(0, &app, [&app, soubor] {
        otevriSoubor(soubor, QStringLiteral("Nelze najít asociovaný program"));
        app.quit();
    });
    return app.exec();
}
