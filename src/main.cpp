#include "frame/proces.h"
#include "frame/relace.h"
#include "frame/ui/start.h"
#include "slozeni.h"
#include "ui/klavesnice.h"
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
    nastavKlavesnici(app);
    // The one session of the run: the main window and every window of the areas work on it.
    Relace relace;
    sestavProgram(relace);
    Main(relace);
    return app.exec();
}
