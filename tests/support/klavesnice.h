#pragma once

#include <QString>

class QWidget;

// The keyboard as the user types on it.
namespace klavesnice {

// Types `text` key by key into `w`, Czech letters included: each character comes as the
// key of its capital letter with the character as its text, as the Czech keyboard sends
// it. QTest::keyClicks takes only ASCII.
void napis(QWidget* w, const QString& text);

} // namespace klavesnice
