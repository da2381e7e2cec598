#pragma once

#include <QString>

class QWidget;

// The program's help file; it lies beside the program.
inline const QString SOUBOR_NAPOVEDY = QStringLiteral("kalvem.chm");

// Opens a help file beside the program in the desktop's viewer; without it the message
// that help is not available.
void otevriNapovedu(const QString& soubor = SOUBOR_NAPOVEDY);

// F1 anywhere in `okno` opens the program's help.
void napovedaNaF1(QWidget* okno);
