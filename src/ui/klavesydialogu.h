#pragma once

class QApplication;
class QPushButton;
class QWidget;

// Enter and Esc in the program's windows.
//
// One rule in every window, dialogs, child windows and message boxes alike: Enter (the
// main key or the keypad's) on a focused push button presses that button as Space does, once
// for each press of the key, as the key is let go; elsewhere Enter presses the window's named
// default button as the key goes down, or nothing. Enter held down presses a button once: its
// repeats (`jeOpakovaniKlavesy`) press neither the focused button nor the default, in any window;
// a control that takes Enter itself (a multi-line box, a line break each) gets its repeats as any
// key's. Enter held with Ctrl, Shift, Alt or Meta is no Enter: it presses no button, neither the
// focused one nor the default (a multi-line box takes it as a line break).

// Installs the rule for focused buttons on the whole program, at start, with the watch of the
// keys' repeats it needs; a second call installs nothing.
void nastavEnterNaTlacitkach(QApplication& aplikace);

// The keys of one window, called once after its buttons exist. Qt makes every push button
// of a dialog auto-default: the first one in the focus chain, or the last one that had the
// focus, would become the button that Enter presses from any box, so Enter that confirms a
// typed value would press a button the user never meant; Esc rejects a dialog whatever
// buttons it has. Each window instead says which button each key presses:
// - `vychozi`: the button Enter presses from a box or a list; without one Enter presses
//   nothing there;
// - `zruseni`: the button Esc presses; without one Esc does nothing, and the window is left
//   by its buttons or its close box.
// A disabled button is not pressed.
void nastavEnterAEsc(QWidget* okno, QPushButton* vychozi, QPushButton* zruseni);
