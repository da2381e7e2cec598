#include "frame/proces.h"
#include "frame/relace.h"
#include "frame/ui/start.h"
#include "slozeni.h"
#include "ui/klavesydialogu.h"
#include "ui/klavesyseznamu.h"
#include "ui/preklad.h"
#include "ui/vzhled.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    nastavProces();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kalvem"));
    QApplication::setApplicationName(QStringLiteral("Kalvem"));
    nactiCeskePrekladyQt();
    vzhled::nastav(app);
    nastavEnterNaTlacitkach(app);
    nastavKlavesySeznamu(app);
    // The one session of the run: the main window and every window of the areas work on it.
    Relace relace;
    sestavProgram(relace);
    Main(relace);
    return app.exec();
}
