#include "frame/ui/start.h"
#include "slozeni.h"
#include "ui/preklad.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kalvem"));
    QApplication::setApplicationName(QStringLiteral("Kalvem"));
    nactiCeskePrekladyQt();
    sestavProgram();
    Main();
    return app.exec();
}
