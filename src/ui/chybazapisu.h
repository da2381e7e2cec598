#pragma once

#include <QString>

// The message of a write that failed: the engine's result code (0 when it reported none).
void hlasNezdarZapisu(int kodChyby);

// The message of a read that failed: a busy, damaged or unreadable database must never look
// like an empty list.
void hlasChybuCteni(int kodChyby, const QString& textChyby);

// The text for a file that a database must not replace: write protected, or no regular
// file at all (a folder, a device, a pipe).
QString textOdmitnutehoCile(const QString& cesta, bool neniSoubor);

// The message of a program setting that could not be stored: the value holds for this run.
void hlasNezdarNastaveni();
