#pragma once

#include "export/sesit.h"
#include "xlsx.h"

#include <QTest>
#include <QTemporaryDir>

// Writes a workbook model to a file and reads the file back.
inline bool ulozANacti(const sesit::Sesit& s, xlsx::Sesit& ven, const QString& cesta)
{
    const QString chyba = s.uloz(cesta);
    if (!chyba.isEmpty()) {
        qWarning("save: %s", qPrintable(chyba));
        return false;
    }
    const QString cteni = ven.nacti(cesta);
    if (!cteni.isEmpty()) {
        qWarning("read: %s", qPrintable(cteni));
        return false;
    }
    return true;
}
