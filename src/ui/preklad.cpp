#include "ui/preklad.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool nactiCeskePrekladyQt()
{
    static QTranslator qtbase;
    if (!qtbase.isEmpty())
        return true;
    const QLocale cestina(QLocale::Czech, QLocale::CzechRepublic);
    QLocale::setDefault(cestina);
    if (!qtbase.load(cestina, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(&qtbase);
    return true;
}
