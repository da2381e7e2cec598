#pragma once

#include <QString>

// The message every window shows when a write fails: the engine's result code, or 0 when
// the write changed no row without an engine error.
inline const QString TITULEK_NEZDARU_ZAPISU = QStringLiteral("Nepředpokládaná chyba");

inline QString textNezdaruZapisu(int kodChyby)
{
    return QStringLiteral("Řádek nebyl vložen z důvodu chyby: %1. Kontaktujte administrátora úlohy !").arg(kodChyby);
}
