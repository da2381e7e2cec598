#pragma once

#include <QScrollBar>

class QKeyEvent;

// A horizontal scroll bar that steps through a window's records one at a time. It is a
// control of the tab order like any other, and a click gives it the keyboard too. Its keys
// move it as the mouse does: Right and Down as its right arrow, Left and Up as its left one,
// Page Down and Page Up as a click beside the thumb (one record as well); Home and End go to
// the first and the last record.
class PosuvnikZaznamu : public QScrollBar {
public:
    explicit PosuvnikZaznamu(QWidget* rodic = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
