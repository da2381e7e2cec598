#pragma once

#include <QString>

// The small program settings that have a dialog of their own: the documents folder and
// the significance limit.
namespace volby {

// Makes `slozka` (trimmed of blanks) the documents folder of the run (`cestaDokumentu`) and
// stores it as the setting "dokumenty" when the stored value, trimmed, differs. False when the
// settings could not be written: the folder then holds for this run only.
bool nastavCestuDokumentu(const QString& slozka, QString& cestaDokumentu);

// NeulozenaVNastaveni: the limit holds for this run, but the settings could not be written.
enum class Hranice { Ulozena, NeniCislo, MimoRozsah, NeulozenaVNastaveni };
// A number by the Czech rules (decimal comma, optional sign, blanks around it).
bool jeCislo(const QString& text);
// Takes the significance limit from the text of its box: the number at the start of the
// text (a point as the decimal separator) is stored as the setting "hranice" and, rounded
// half to even, becomes the limit of the run (`hranice`). A limit must fit a 16-bit whole
// number; `hranice` is left as it was when the text is refused.
Hranice ulozHranici(const QString& text, int& hranice);

} // namespace volby
