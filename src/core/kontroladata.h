#pragma once

#include <QDate>
#include <QString>

#include <optional>

// What a date box holds, read the way the date boxes have always read it: the day from
// characters 1-2, the month from 4-5 and the year from 7-10, each piece as the number
// its leading digits form ("1_" is 1, "__" and "_5" are 0).
namespace datumy {

struct Casti {
    int den = 0, mesic = 0, rok = 0;
    bool nulove() const { return den == 0 && mesic == 0 && rok == 0; }
};
Casti casti(const QString& text);

// The years a date box and the calendar accept: four digits, so that a picked date
// always fits the box.
inline constexpr int PRVNI_ROK = 1000;
inline constexpr int POSLEDNI_ROK = 9999;

// The check run when a date box is left: nullopt when the text fails; otherwise the
// date it stands for, an invalid QDate for no date (all three pieces 0).
std::optional<QDate> zkontroluj(const QString& text);

// The form a passing box is rewritten to: "dd.MM.yyyy", or the empty mask for no date.
QString kanonicky(const QDate& datum);

// The date the calendar opens on for a box: its date when all three pieces are non-zero
// and form a real date, otherwise `dnes`.
QDate proKalendar(const QString& text, const QDate& dnes);

} // namespace datumy
