#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <functional>
#include <limits>
#include <vector>

class DatovePole;
class DetskeOkno;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class ViceradkovePole;
class VyberovePole;

// How the pages of the risk window place their controls, in twips of the window's screen:
// a bold caption at the left edge and its control beside it. A control is made without a
// parent and goes on its page when it is placed, after its caption, so the focus moves
// through a page in the order the page places its controls.
class Formular {
public:
    // `kalendar` opens the calendar on a date box for the date it stands for.
    using Kalendar = std::function<void(DatovePole* box, const QString& klic)>;
    Formular(DetskeOkno* okno, Kalendar kalendar);

    int tw(int twipy) const;
    QRect tw(int x, int y, int w, int h) const;

    QLabel* stitek(QWidget* stranka, const char* text, int x, int y, int w = 1800) const;
    // Places `ovladac` on the page at (x, y), with the caption `text` (none for nullptr)
    // at the left edge of its line.
    template <typename T>
    T* radek(QWidget* stranka, const char* text, T* ovladac, int y, int h, int sirka = 6000, int x = 2040) const
    {
        umisti(stranka, text, ovladac, y, h, sirka, x);
        return ovladac;
    }

    // Controls made unplaced: a choice box, a multi-line box, a one-line box. The boxes
    // take any length unless a `limit` is given; the boxes of the risk's fields get the
    // length of their column from the field table.
    VyberovePole* vyber(const char* jmeno) const;
    ViceradkovePole* vice(const char* jmeno, int limit = std::numeric_limits<int>::max()) const;
    QLineEdit* radkovy(const char* jmeno) const;

    QPushButton* knoflik(QWidget* stranka, const char* jmeno, const char* text, int x, int y, int w = 975,
                         int h = 375) const;
    // A date box on the line `y` with its calendar button "..." beside it; the button
    // opens the calendar for `klic` and is one of the controls that change the risk.
    DatovePole* datum(QWidget* stranka, const char* text, const char* jmeno, const char* tlacitko, int y,
                      const char* klic);

    // A control that changes the risk other than through a field of its own (a button, a
    // list, a grid): a window that must not change the risk disables it.
    template <typename T>
    T* upravuje(T* ovladac)
    {
        m_upravy.push_back(ovladac);
        return ovladac;
    }
    const std::vector<QWidget*>& upravy() const { return m_upravy; }

private:
    void umisti(QWidget* stranka, const char* text, QWidget* ovladac, int y, int h, int sirka, int x) const;

    DetskeOkno* m_okno;
    Kalendar m_kalendar;
    QFont m_tucne;
    std::vector<QWidget*> m_upravy;
};
