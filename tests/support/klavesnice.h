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
// of the window's push buttons that the key pressed, in the window's order.
QStringList stiskni(QWidget& okno, QWidget* ovladac, int klavesa, Qt::KeyboardModifiers modifikatory = {});

} // namespace klavesnice
