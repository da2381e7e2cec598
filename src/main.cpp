#include "frame/ui/start.h"
#include "slozeni.h"
#include "ui/preklad.h"
#include "ui/vzhled.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kalvem"));
    QApplication::setApplicationName(QStringLiteral("Kalvem"));
    nactiCeskePrekladyQt();
    vzhled::nastav(app);
    sestavProgram();
    Main();
    return app.exec();
}
