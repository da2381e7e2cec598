#pragma once

#include "ui/komunikaceprompts.h"

#include <QString>

class QPlainTextEdit;

// Keeps a text box at `nejvic` characters as they are stored (a line break counts twice):
// what is typed or pasted beyond that is taken back at the caret.
void omezDelku(QPlainTextEdit* pole, int nejvic);

// Opens a help file that lies beside the program in the desktop's viewer; without it the
// message that help is not available.
void otevriNapovedu(const QString& soubor);
