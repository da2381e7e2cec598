#pragma once

#include <functional>

class QWidget;

// The activation handler of a child window: runs when the window is first shown and each
// time it becomes the active child of the main window again (for example when a window in
// front of it is closed). Switching to another application and back does not count.
void priAktivaci(QWidget* okno, std::function<void()> obsluha);
