#pragma once

#include <QString>

class QWidget;

// The program's help file; it lies beside the program.
inline const QString SOUBOR_NAPOVEDY = QStringLiteral("kalvem.chm");

// Opens the program's help file in the desktop's viewer; without it the message that
// help is not available. Every help command and help button of the program comes here.
void otevriNapovedu();

// F1 anywhere in `okno` opens the program's help.
void napovedaNaF1(QWidget* okno);
