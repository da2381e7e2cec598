#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Conversions between what the database holds, what the screen shows and what the
// program has always done with texts and numbers. Nothing here depends on the locale.
namespace prevody {

// The text an empty date box shows.
inline constexpr const char* PRAZDNE_DATUM = "__.__.____";

// "dd.MM.yyyy" for a date, the empty mask for an invalid one.
QString datumNaObrazovku(const QDate& datum);

// ISO text of the database; an invalid date maps to an empty string (NULL).
QString datumNaIso(const QDate& datum);

// Removes blanks (U+0020) at both ends and nothing else, as the program always has.
QString orizni(const QString& text);

// Texts of multi-line boxes. A file stores a line break as CR LF: older versions wrote it
// so, the conversions keep it, and the program writes every text typed into a multi-line
// box so (ulozenyText), two of the characters a column counts. A file may also hold LF or
// CR alone, or the Unicode line and paragraph separators. A multi-line box shows each of
// them as a line break and hands its text back with LF alone, and a no-break space as a
// blank.
// The text as a multi-line box hands it back: every line break as LF, a no-break space
// as a blank. The database's form of this is kdb::jakoVPoli, for comparisons in SQL.
QString jakoVPoli(const QString& text);
// The stored form of a text from a multi-line box: every line break as CR LF.
QString ulozenyText(const QString& text);
// The characters the stored form of the text takes (ulozenyText), as a column counts them.
int delkaUlozeneho(const QString& text);
// The one test of texts that every "unchanged" and duplicate check of the program makes:
// equal once both are trimmed (orizni) and read as a multi-line box shows them. A text
// that the user did not touch is therefore unchanged whatever its stored line breaks.
bool stejnyText(const QString& a, const QString& b);

// A number in its short form: at most 15 significant digits, no leading zero before the
// decimal point (".5", "-.25"), whole numbers without a point, a dot as separator; from 1E15
// up the exponent form ("1E+15", "2.999699940006E+19").
QString kratkyTvar(double cislo);
// A number with the decimal comma, as the Czech screen shows it ("0,5", "12", "-1,25").
QString sCarkou(double cislo);

// A number read from a Single column, rounded to the 7 significant digits a Single holds:
// the number the screen and the workbooks show for it. A computed 20.4 is stored as
// 20.3999996185303 and is 20.4 again here. Infinities and NaN are returned as they are.
double naSedmCifer(double cislo);
// The text of a number read from a Single column, wherever the program shows one: its 7
// significant digits with the decimal comma ("20,4", "0,1416667", "-2,5", "1234568000");
// below 0,0001 in the exponent form, one digit before the comma and the exponent with its
// sign and at least two digits ("1,234567E-15", "1E-05"). cisloZObrazovky() reads each
// text back as naSedmCifer() of the number.
QString singleNaObrazovku(double cislo);
// The number a text names as the screen shows it or a user types it: an optional sign,
// digits with at most one decimal comma or point ("20,4", ".5", "5."), an optional
// exponent ("1,234567E-15", "2e3"); blanks (U+0020) at the ends are ignored. nullopt for
// any other text and for a number beyond the double range.
std::optional<double> cisloZObrazovky(const QString& text);

// A risk's id as the register shows it: a whole number of the 64-bit range with every
// digit ("7", never "7.0"); any other number that a file may hold in the shortest form that
// reads back as the same number, with the decimal comma ("2,5", "1e+19", "inf"; a whole one
// with an exponent), so that no two ids look alike.
QString idNaObrazovku(double id);
// The id that idNaObrazovku() shows as `text`, read by cisloZObrazovky() (and "inf", "-inf",
// "nan" for an id that is no finite number); nullopt when the text is no number.
std::optional<double> idZObrazovky(const QString& text);

// Reads the number at the start of a text as the program always has: leading blanks
// skipped, an optional sign, digits and one '.' as the decimal point; whatever follows
// is ignored; no number gives 0.
double val(const QString& text);

} // namespace prevody
