#pragma once

class QDialog;
class QPushButton;

// Enter and Esc in a dialog window (a QDialog; child windows have no default button).
//
// Qt makes every push button of a dialog auto-default: the first one in the focus chain,
// or the last one that had the focus, becomes the button that Enter presses from any box,
// so Enter that confirms a typed value would press a button the user never meant. Esc
// rejects a dialog whatever buttons it has. Each dialog instead says which button each
// key presses:
// - `vychozi`: the button Enter presses from a box or a list; without one Enter presses
//   nothing there. Enter on a focused button presses that button, as Space does;
// - `zruseni`: the button Esc presses; without one Esc does nothing, and the dialog is left
//   by its buttons or its close box.
// A disabled button is not pressed. Called once, after the dialog's buttons exist.
void nastavEnterAEsc(QDialog* dialog, QPushButton* vychozi, QPushButton* zruseni);
