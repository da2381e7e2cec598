#pragma once

#include "ui/komunikaceprompts.h"
#include "ui/napoveda.h"

#include <QString>

class QPlainTextEdit;

// Keeps a text box at `nejvic` characters as they are stored (a line break counts twice):
// what is typed or pasted beyond that is taken back at the caret.
void omezDelku(QPlainTextEdit* pole, int nejvic);
