#pragma once

class QApplication;

// The keys of every list box of the program. A list with nothing selected has no current
// entry: Down or Up selects its first entry, also a list's only entry (the view would
// otherwise start from the entry it made current without selecting it when it got the
// focus, and skip it). A list with a selection moves from it as ever.
void nastavKlavesySeznamu(QApplication& aplikace);
