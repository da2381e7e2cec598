#pragma once

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

class DatovePole;
class QCalendarWidget;

// The calendar window "Kalendář": one for the whole program, a tool window above the main
// window that closes with it. A date button opens it for its box; each day the user picks
// is written into that box as "dd.MM.yyyy" (no check: the calendar holds real dates only).
// The window stays open for further picks until the user closes it.
class Kalendar : public QWidget {
    Q_OBJECT
public:
    // Opens the calendar for `box` (target key `klic`) on the box's date, or on `dnes`
    // when the box holds no complete date; an open calendar takes the new box and date.
    static Kalendar* otevri(DatovePole* box, const QString& klic, const QDate& dnes = QDate::currentDate());
    static Kalendar* instance();
    static void zavri();

    // The key of the box the calendar writes into.
    static QString cil();

    QCalendarWidget* kalendar() const { return m_kalendar; }
    DatovePole* box() const { return m_box; }

    // A pick of a day (what a click on the day does).
    void vyber(const QDate& datum);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit Kalendar(QWidget* vlastnik);
    QCalendarWidget* m_kalendar;
    QPointer<DatovePole> m_box;
};
