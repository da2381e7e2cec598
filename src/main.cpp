#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kalvem"));
    QApplication::setApplicationName(QStringLiteral("Kalvem"));
    return 0;
}
