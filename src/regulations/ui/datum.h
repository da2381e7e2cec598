#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPointer>

#include <optional>

class QCalendarWidget;

// The date box of the record windows: "dd.mm.yyyy", shown as "__.__.____" while empty.
// Getting the focus puts the caret at its start; leaving it checks the text, and a text
// that is neither empty nor a calendar date gives the date message and takes the focus
// back. Other windows with date boxes use the same box.
class DatovePole : public QLineEdit {
    Q_OBJECT
public:
    explicit DatovePole(QWidget* parent = nullptr);

    // The text as shown, with the mask's blanks ("__.__.____" when empty).
    QString obsah() const { return displayText(); }
    void nastavObsah(const QString& text);
    void nastavDatum(const QDate& datum);
    // The date shown; an invalid date for the empty box; nullopt when it is no date.
    std::optional<QDate> datum() const;

    // The check of a date that leaves the box; true when it passes. A read-only box passes.
    bool zkontroluj();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool m_kontrola = false;
};

// "Kalendář": the calendar popup of the date boxes. Shown modeless beside the window that
// opened it; a click on a day writes the date into the box it was opened for and closes it.
class frmKalendar : public QDialog {
    Q_OBJECT
public:
    // Opens the one popup for `cil` under the target key `klic` (kept in the module state
    // as CilKalendare), on the box's date when it holds day, month and year, else on today.
    static frmKalendar* ukaz(DatovePole* cil, const QString& klic, QWidget* vlastnik);
    static frmKalendar* otevreny();

    QCalendarWidget* cldDatum;

private:
    explicit frmKalendar(QWidget* vlastnik);
    void cldDatum_Click(const QDate& datum);
    QPointer<DatovePole> m_cil;
};
