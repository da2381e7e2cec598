#pragma once

#include <Qt>

#include <functional>

class QWidget;

// The activation handler of a child window: runs when the window is first shown and each
// time it becomes the active child of the main window again (for example when a window in
// front of it is closed). Switching to another application and back does not count.
//
// A child window that comes back to the front gets the control it had when it left it,
// however the user reached that control (Tab, Shift+Tab, a click), before its handler runs;
// where that control can no longer take the keyboard, the first of its tab order.
void priAktivaci(QWidget* okno, std::function<void()> obsluha);

// A control of `okno` that can have the keyboard: shown, enabled, and reached by `potreba`
// (Tab for the first control, any way for one the user had).
bool muzeMitKlavesnici(const QWidget* okno, const QWidget* c, Qt::FocusPolicy potreba);

// The first control of the window's tab order that can have the keyboard, or nullptr.
QWidget* prvniVPoradi(QWidget* okno);
