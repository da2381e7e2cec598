#pragma once

#include "export/sesit.h"
#include "xlsx.h"

#include <QTest>
#include <QTemporaryDir>

// Finishes a workbook and reads its file back.
inline bool ulozANacti(sesit::Sesit& s, xlsx::Sesit& ven)
{
    try {
        s.dokonci();
    } catch (const sesit::Chyba& e) {
        qWarning("save: %s", qPrintable(e.text()));
        return false;
    }
    const QString cteni = ven.nacti(s.cesta());
    if (!cteni.isEmpty()) {
        qWarning("read: %s", qPrintable(cteni));
        return false;
    }
    return true;
}
