#pragma once

#include <QString>

#include <initializer_list>

class QGroupBox;
class QListWidget;
class QPushButton;
class QWidget;

// The shape the administration windows share: their frame on the left, taking the spare
// width, and a column of buttons on the right; the buttons in `dole` sit at the bottom of
// the column.
void rozlozSTlacitky(QWidget* okno, QWidget* ramec, std::initializer_list<QPushButton*> nahore,
                     std::initializer_list<QPushButton*> dole = {});

// The dialogs' shape: their frame above, taking the spare height, and their buttons in a row
// below it on the right.
void rozlozSTlacitkyDole(QWidget* okno, QWidget* ramec, std::initializer_list<QPushButton*> tlacitka);

// A frame named `jmenoRamce` with its caption, holding one list named `jmenoSeznamu`.
QGroupBox* ramecSeSeznamem(QWidget* okno, const char* jmenoRamce, const QString& titulek, const char* jmenoSeznamu,
                           QListWidget*& seznam);
