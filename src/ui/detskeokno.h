#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <optional>

class QMdiSubWindow;

// The base of every child window of the main window. It owns the lifecycle they share:
// - one MDI frame per window, closed together with it (closing the window from inside,
//   by `close()` or `zavri()`, never leaves an empty frame behind);
// - the activation handler `aktivovano()`, run when the window is first shown and each
//   time it becomes the active child window again after another one;
// - the design size in twips: the outer size of the window, border and title bar included;
//   the MDI frame takes it, and keeps inside the MDI area when it fits there; no size,
//   designed or stored, is larger than the screen's free area;
// - a fixed border (pevnaVelikost()): the window keeps the size it was given, against a
//   drag of its frame's edges as against the program's own resizing of the frame;
// - a smallest outer size (nastavNejmensi()), for a window whose size the user changes.
// - text boxes that drop control characters the user types or pastes (ui/vstup.h).
// Other windows reach a window's values through their area's state, the handoffs the
// composition root wires or the small interface below, never by reading its controls.
class DetskeOkno : public QWidget {
    Q_OBJECT
public:
    explicit DetskeOkno(QWidget* parent = nullptr);

    // Twips at the screen's logical resolution.
    int tw(int twipy) const;
    QRect tw(int x, int y, int w, int h) const;

    // Closes the window and its MDI frame.
    void zavri();

    QSize sizeHint() const override;

    // The design's outer size in pixels (invalid when the window has none).
    QSize navrh() const;
    // Border and title bar of the window's frame: its own when it is hosted, otherwise
    // those a child window frame gets.
    QSize okraje() const;
    // The outer size the window has now, in pixels: its MDI frame's size while hosted,
    // otherwise its own size with the borders of a frame. A window that keeps its size
    // stores this, since nastavVelikost() takes it back.
    QSize vnejsiVelikost() const;

    // The current row of one of the window's grids, counted as the lists count them: 0 is
    // the header (or no selection), data rows start at 1. Default: the grid of that
    // objectName among the window's item views.
    virtual int radekMrizky(const QString& mrizka) const;

protected:
    // Gives the window its design size in twips, the outer size (its MDI frame follows).
    void nastavVelikost(int sirka, int vyska);
    // The same for a window designed by the size of its inside.
    void nastavVnitrniVelikost(int sirka, int vyska);
    // A window with a fixed border: the size the two calls above give is the only one the
    // window and its frame take.
    void pevnaVelikost();
    // The smallest outer size in twips a window with a sizable border may be given.
    void nastavNejmensi(int sirka, int vyska);
    // Where the window's frame stands when it opens, in twips from the top left corner of
    // the main window's area (kept inside the area where the window fits there). Without
    // it the area places the frame.
    void nastavPolohu(int vlevo, int nahore);

    // Runs when the window becomes the active child window.
    virtual void aktivovano() {}

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QMdiSubWindow* ramec() const;
    void velikost(int sirka, int vyska, bool vnejsi);
    void upravRamec();
    void uplatniMeze();
    QPointer<QMdiSubWindow> m_napojeno;
    QSize m_navrh; // pixels, outer or inner as m_vnejsi says
    QSize m_nejmensi; // pixels, outer
    std::optional<QPoint> m_poloha; // twips
    bool m_vnejsi = true;
    bool m_pevna = false;
};

// What a frame around a window adds to its inside: border and title bar of a child window
// of the main window, as the window's style draws them. Top-level dialogs count with the
// same, so that a design's outer size leaves them the inside they were laid out for.
QSize okrajeOkna(const QWidget* okno);

// A size in pixels no larger than the free area (without panels and task bars) of the
// screen the window is on: what the window system cannot show is never asked for.
QSize naObrazovku(const QSize& velikost, const QWidget* okno);

// Moves an MDI frame into its area where it fits (else to the area's left or top edge,
// and the area's scroll bars reach the rest).
void drzVOblasti(QMdiSubWindow* ramec);
