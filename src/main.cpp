#include "frame/ui/start.h"
#include "slozeni.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kalvem"));
    QApplication::setApplicationName(QStringLiteral("Kalvem"));
    sestavProgram();
    Main();
    return app.exec();
}
