#include "app/start.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kalvem"));
    QApplication::setApplicationName(QStringLiteral("Kalvem"));
    Main();
    return app.exec();
}
