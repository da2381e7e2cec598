#pragma once

#include <QString>

class QWidget;

// What a text box keeps of typed or pasted text. U+0000 never reaches the database (the
// engine would store a text that its length checks do not see whole); other control
// characters are dropped too, except that a multi-line box keeps tabs and line breaks.
QString bezRidicichZnaku(const QString& text, bool viceradkovy);

// Guards every text box of the window: what the user types or pastes is cleaned as above.
// Tab and Shift+Tab move the focus on from a multi-line box as from any other control, so
// a tab gets into one only by pasting.
void hlidejVstupy(QWidget* okno);
