#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QWidget;

// The keyboard as the user types on it.
namespace klavesnice {

// Types `text` key by key into `w`, Czech letters included: each character comes as the
// key of its capital letter with the character as its text, as the Czech keyboard sends
// it. QTest::keyClicks takes only ASCII.
void napis(QWidget* w, const QString& text);

// Presses `klavesa` (Enter, Esc, ...) in the control `ovladac` of the window `okno` as the
// user does: the window is the active one and the control has the focus; the keypad's Enter
// comes with the keypad modifier, `modifikatory` are held besides. Returns the objectNames
// of the window's push buttons that the key pressed, in the window's order, each once for
// every time it was pressed.
QStringList stiskni(QWidget& okno, QWidget* ovladac, int klavesa, Qt::KeyboardModifiers modifikatory = {});

// What a key held down pressed: the objectNames of the program's push buttons, each once for
// every time it was pressed, in the order of their names.
struct Drzeni {
    QStringList drzenim; // while the key was down
    QStringList celkem;  // once it was let go as well
};

// Holds `klavesa` down in the control `ovladac` of the window `okno` (active, the control
// focused, as stiskni) while it repeats `opakovani` times, then lets it go, as the window
// system sends a key held down: its press, each repeat as a release and a press stamped with
// one time, and its release. `oznacene`: Qt marks each repeat as one, as it does where it reads
// the repeat's press together with its release; otherwise none is marked, as where a busy
// window thread reads them one by one. Each event goes to the control that has the focus at
// that moment, as the keyboard's do, also where a press opened or closed a window.
Drzeni drz(QWidget& okno, QWidget* ovladac, int klavesa, int opakovani, bool oznacene = true);

} // namespace klavesnice
