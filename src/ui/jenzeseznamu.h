#pragma once

#include <functional>

class QComboBox;

// Makes an editable choice box take only its list. Whatever would change its text by hand
// (a typed character, Delete, Backspace, a paste, a cut) empties the box instead, with no
// entry current, so that it holds an entry picked from the list (with the mouse, the arrow
// keys or the wheel) or nothing. The window itself may still put any text into it, such as
// a stored one that the list no longer holds. A box whose text field is read-only (locked)
// is not emptied.
//
// `plati`, where given, tells whether the rule holds at the moment: a window that fills
// its own boxes may keep them from being emptied while it does.
void jenZeSeznamu(QComboBox* vyber, std::function<bool()> plati = {});
