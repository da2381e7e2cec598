#pragma once

#include <QComboBox>

// A choice box that offers only its list: its text can be picked, never typed, while the
// window may still show a stored text that the list no longer holds. A locked box shows
// its text and cannot be changed.
class VyberovePole : public QComboBox {
    Q_OBJECT
public:
    explicit VyberovePole(QWidget* parent = nullptr);
    void setZamceno(bool zamceno) { m_zamceno = zamceno; }
    bool zamceno() const { return m_zamceno; }
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    bool m_zamceno = false;
};
