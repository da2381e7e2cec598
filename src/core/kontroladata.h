#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The one reader of a date that a user types, for every window that takes one: the date
// boxes (their masked text) and the register's filter (its free text). The text is the day,
// the month and the year in this order, separated by points; each piece may have blanks
// before its digits and blanks or prompt characters ("_") after them, and is read as the
// number its digits form (at most two for the day and the month, four for the year; none
// reads 0). So "1.2.2026", "01.02.2026", "1. 2. 2026" and a box's "1_.2_.2026" are all
// 1 February 2026, and "__.__.____" (or a blank text) is no date at all.
//
// A year is the number its digits form, as a box reads its year piece: "1.2.26" names the
// year 26, not 2026, and is refused like every year outside PRVNI_ROK..POSLEDNI_ROK. A two
// digit year is therefore never widened to a century: a box that shows "26__" holds no
// 2026, and the filter means by a text what a box means by it.
//
// A date the program itself showed for a stored value is another matter: what a window
// loaded and the user left as it was is never read again, only kept (see zobrazenoZUlozeni).
namespace datumy {

struct Casti {
    int den = 0, mesic = 0, rok = 0;
    bool nulove() const { return den == 0 && mesic == 0 && rok == 0; }
};
// The three pieces of a text; nullopt when the text has not the form above.
std::optional<Casti> casti(const QString& text);

// The years a user may type and the calendar shows: four digits, so that a picked date
// always fits the box.
inline constexpr int PRVNI_ROK = 1000;
inline constexpr int POSLEDNI_ROK = 9999;

// A typed date: nullopt when the text fails; otherwise the date it stands for, an invalid
// QDate for no date (all three pieces 0).
std::optional<QDate> zkontroluj(const QString& text);

// The date a text names, of any year from 1 on: the reading of a text the program showed
// for a stored date (zobrazenoZUlozeni), which need not lie in the years a user types.
std::optional<QDate> zobrazene(const QString& text);

// The form a passing box is rewritten to: "dd.MM.yyyy", or the empty mask for no date.
QString kanonicky(const QDate& datum);

// The date the calendar opens on for a box: its date when all three pieces are non-zero
// and form a real date, otherwise `dnes`.
QDate proKalendar(const QString& text, const QDate& dnes);

// The rule for a stored date: a date text that is still the one a window loaded for a
// stored value (`nacteno`, nullopt when it loaded none) was not touched by the user. Such
// a text is neither checked nor rewritten, whatever it shows (a year before PRVNI_ROK, the
// empty mask for a stored text that names no date), and a save writes the stored value back
// as it is stored. The texts are compared without their leading and trailing blanks, as a
// save compares a control with its loaded value.
bool zobrazenoZUlozeni(const QString& text, const std::optional<QString>& nacteno);

} // namespace datumy
