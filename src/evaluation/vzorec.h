#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The risk formula: an arithmetic expression over the letters Z (severity), P (probability)
// and F (frequency), whole-number constants, + - * /, parentheses and blanks. Each letter
// stands for the text of a scale value and is replaced by it as text, so a digit written
// next to a letter joins the value into one number ("2Z" with Z = 3 reads 23). Division is
// exact (7/2 is 3.5); * and / bind before + and -; operators of one level go left to right.
namespace hodnoceni {

// Where the formula check stopped.
struct Kontrola {
    enum Krok { Prosel, DvojicePismen, Zavorky, Znaky, Zkouska };
    Krok krok = Prosel;
    QString dvojice;   // DvojicePismen: the two letters side by side
    QStringList znaky; // Znaky: every character that is not allowed, in the order of the text

    bool prosel() const { return krok == Prosel; }
};

// The check of a formula text: two letters side by side (equal letters too, since their
// values would run together into no number), unequal numbers of "(" and ")", characters
// outside the formula language, and a trial evaluation with Z, P, F = 5, 6, 7. A text of
// blanks only passes.
Kontrola zkontroluj(const QString& text);

// The messages of a failed check of slot `slot` (1 to 5), one per message box.
QStringList zpravyKontroly(const Kontrola& k, int slot);

// A formula parsed once and evaluated for many triples of values.
class Vzorec {
public:
    // A text that fails the check gives a formula whose every evaluation fails.
    explicit Vzorec(const QString& text);
    ~Vzorec();
    Vzorec(Vzorec&&) noexcept;
    Vzorec& operator=(Vzorec&&) noexcept;

    const QString& text() const { return m_text; }
    bool platny() const { return m_koren != nullptr; }

    // The value with these value texts in place of Z, P and F (an empty text counts as
    // "0"); nullopt when the expression has no value (a division by zero, a number that
    // the texts run together into no number).
    std::optional<double> hodnota(const QString& z, const QString& p, const QString& f) const;

    // The value in the short notation; "0" when the evaluation fails or gives a value that
    // no single-precision number holds.
    QString vysledek(const QString& z, const QString& p, const QString& f) const;

    struct Uzel;

private:
    QString m_text;
    std::unique_ptr<Uzel> m_koren;
};

// The text that stands for a scale entry in a formula: its stored value divided by ten,
// at single precision, in the short notation (25 gives "2.5", 5 gives ".5", 30 gives "3").
QString textHodnoty(double ulozeno);

// Evaluates an expression text without letters (the formula after the substitution);
// nullopt when it is no expression or has no value.
std::optional<double> vyhodnotText(const QString& vyraz);

} // namespace hodnoceni
