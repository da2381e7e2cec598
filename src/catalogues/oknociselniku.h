#pragma once

#include <QPointer>
#include <QWidget>

class QMdiSubWindow;

// What the catalogue windows share: sizes given in twips, an activation hook that runs
// when the window is first shown and whenever it becomes the active child window again,
// and closing together with the MDI frame.
class OknoCiselniku : public QWidget {
    Q_OBJECT
public:
    explicit OknoCiselniku(QWidget* parent = nullptr);

    // Twips at the screen's logical resolution.
    int tw(int twipy) const;
    QRect tw(int x, int y, int w, int h) const;

    // Closes the window (and the MDI frame that holds it).
    void zavri();

    // The size the window was designed with: an MDI frame sizes itself from it, since
    // these windows place their controls without a layout.
    QSize sizeHint() const override;

protected:
    // Gives the window its design size in twips.
    void nastavVelikost(int sirka, int vyska);

    // Runs when the window becomes the active child window.
    virtual void aktivovano() = 0;

    void showEvent(QShowEvent* e) override;

private:
    QMdiSubWindow* ramec() const;
    QPointer<QMdiSubWindow> m_napojeno;
    QSize m_navrh;
};
