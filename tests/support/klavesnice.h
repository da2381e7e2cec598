#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

// The keyboard as the user types on it.
namespace klavesnice {

// Types `text` key by key into `w`, Czech letters included: each character comes as the
// key of its capital letter with the character as its text, as the Czech keyboard sends
// it. QTest::keyClicks takes only ASCII.
void napis(QWidget* w, const QString& text);

// Presses `klavesa` (Enter, Esc, ...) in the control `ovladac` of `dialog` as the user does:
// the dialog is the active window and the control has the focus. Returns the objectNames of
// the dialog's push buttons that the key pressed, in the dialog's order.
QStringList stiskni(QDialog& dialog, QWidget* ovladac, int klavesa);

} // namespace klavesnice
