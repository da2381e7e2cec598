#pragma once

#include <QComboBox>

#include <functional>

// Makes a choice box editable: it shows its text in a box with a list below. The rules every
// editable choice box of the program keeps:
// - no completer: Qt would complete what is typed into the first entry of the list that
//   starts with it, so a typed text that names no entry, or an emptied box, would show and
//   store an entry the user never chose; Enter adds nothing to the list;
// - only a pick is a pick: the mouse in the list, the arrow keys or the wheel. Leaving the
//   box (Tab, Shift+Tab, a click elsewhere) or Enter picks nothing, also where the box shows
//   the text of an entry, so `activated` tells a window of the user's picks alone;
// - a box that does not show its current entry's text (emptied, or showing a text the
//   window put in or the user typed) has no current entry, so Down picks the first entry.
void upravitelnyVyber(QComboBox* vyber);

// Makes an editable choice box (upravitelnyVyber) take only its list. Whatever would change
// its text by hand (a typed character, Delete, Backspace, a paste, a cut) empties the box
// instead, with no entry current, so that it holds an entry picked from the list (with the
// mouse, the arrow keys or the wheel) or nothing. The window itself may still put any text
// into it, such as a stored one that the list no longer holds. A box whose text field is
// read-only (locked) is not emptied.
//
// `plati`, where given, tells whether the rule holds at the moment: a window that fills
// its own boxes may keep them from being emptied while it does.
void jenZeSeznamu(QComboBox* vyber, std::function<bool()> plati = {});

// A choice box that offers only its list: an entry is picked with the mouse, the arrow keys
// or the wheel, and anything typed empties the box (jenZeSeznamu, with `plati` where given),
// while the window may still show a stored text that the list no longer holds. A locked box
// shows its text, which can be selected and copied, and cannot be changed: typing and
// pasting do nothing, its list does not open, and the keys and the wheel that pick an entry
// do nothing either.
class VyberovePole : public QComboBox {
    Q_OBJECT
public:
    explicit VyberovePole(QWidget* parent = nullptr, std::function<bool()> plati = {});
    void setZamceno(bool zamceno);
    bool zamceno() const { return m_zamceno; }
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    bool m_zamceno = false;
};
