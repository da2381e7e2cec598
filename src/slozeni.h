#pragma once

struct Relace;

// The composition root: the one place that knows every area of the program. It registers
// each area's windows, binds the main window's menu items and the list popups to them and
// installs the services the frame calls. Every window factory hands its window the session
// given here, the one the frame runs on. main() runs it once before Main(); a menu item
// whose window is not registered stays disabled.
void sestavProgram(Relace& relace);
