#pragma once

class QApplication;

// The moving keys (Down, Up, Home, End, Page Down, Page Up) of every list, grid and tree of the
// program, whatever its selection mode. A view's current entry is where its keys move from,
// and no key clears it. With no current entry, the first key puts it where that key goes:
// Down, Up, Home and Page Up on the first entry (a tree's first node), End on the last (in a
// grid, the row's last cell; in a tree, the last node shown), Page Down a page on from the
// first. There the key acts as a click would: a view that selects by click selects the entry,
// one whose clicks toggle (multiple selection) or that selects nothing only moves, and Space
// toggles.
// A view marks its first entry as it takes the focus with none current: the entry Space acts
// on. In a view whose clicks toggle or select nothing that mark is the current entry, and Down
// moves on from it; in a view that selects by click it is none until a key acts on it, so Down
// selects the first entry, also a list's only one, while Space on it (ticking a check box)
// makes it current, and Down then moves on. Drop-down lists of choice boxes keep their own
// keys.
void nastavKlavesySeznamu(QApplication& aplikace);
