#pragma once

class QApplication;

// The key rules that hold in every window of the program: Enter on a focused button
// (klavesydialogu.h) and the moving keys of lists and grids (klavesyseznamu.h).
// Installed once at start, the same way by the program and by its tests.
void nastavKlavesnici(QApplication& aplikace);
