#pragma once

#include <QString>

// The message every window shows when a write fails: the engine's result code, or 0 when
// the write changed no row without an engine error.
inline const QString TITULEK_NEZDARU_ZAPISU = QStringLiteral("Nepředpokládaná chyba");

inline QString textNezdaruZapisuKodem(const QString& kod)
{
    return QStringLiteral("Řádek nebyl vložen z důvodu chyby: %1. Kontaktujte administrátora úlohy !").arg(kod);
}

inline QString textNezdaruZapisu(int kodChyby)
{
    return textNezdaruZapisuKodem(QString::number(kodChyby));
}

// The same message as the scale and level dialogs write it: the code as a signed number whose
// plus sign is a blank, so a code of 0 or more follows the colon after two blanks ("-5" after one).
inline QString textNezdaruZapisuSeZnamenkem(int kodChyby)
{
    const QString kod = QString::number(kodChyby);
    return textNezdaruZapisuKodem(kodChyby < 0 ? kod : QLatin1Char(' ') + kod);
}
