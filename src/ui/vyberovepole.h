#pragma once

#include <QComboBox>

// A choice box that offers only its list: an entry is picked with the mouse, the arrow keys
// or the wheel, and anything typed empties the box (jenZeSeznamu), while the window may still
// show a stored text that the list no longer holds. A locked box shows its text and cannot
// be changed, neither by typing nor by picking.
class VyberovePole : public QComboBox {
    Q_OBJECT
public:
    explicit VyberovePole(QWidget* parent = nullptr);
    void setZamceno(bool zamceno);
    bool zamceno() const { return m_zamceno; }
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    bool m_zamceno = false;
};
