#pragma once

#include <QString>

// Opens a file in the program the desktop has for its type and shows `zprava` when the
// desktop says it has none. It waits for the desktop's opener (xdg-open) to answer, not for
// the program it starts: the opener ends as soon as the program runs, ends with an error
// when it finds none, but stays while the program runs on a desktop without a session
// launcher of its own. An opener that has not answered within a short wait counts as
// started; should it fail later, `zprava` shows then. The program's end leaves an opener
// that still runs, and the program it runs, running, and shows nothing. Without xdg-open,
// Qt's own way. False when the file is known not to be open (the message shown).
bool otevriSoubor(const QString& cesta, const QString& zprava);
