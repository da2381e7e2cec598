#pragma once

#include <QLineEdit>

#include <optional>

// A date box: the mask "99.99.9999" with "_" at every place without a digit, so an empty
// box reads "__.__.____". The caret goes to the start when the box gets the focus. When
// the user leaves it, the text is checked: a real date, or no date at all, passes and is
// rewritten in its full form ("1_.05.2005" becomes "01.05.2005", "00.00.0000" the empty
// mask); anything else closes the calendar, shows "Zadejte datum ve tvaru DD.MM.RRRR !"
// and puts the focus back into the box with the text as typed. A text the program put in
// (a stored date as loaded) that the user left as it is passes as it stands, whatever it
// shows: a stored year before 1000 neither keeps the user in the box nor is rewritten.
class DatovePole : public QLineEdit {
    Q_OBJECT
public:
    explicit DatovePole(QWidget* parent = nullptr);

    // The text as the box shows it, prompt characters included.
    QString datum() const { return displayText(); }
    // Shows a box text ("dd.MM.yyyy", "__.__.____") or a date; the empty text empties it.
    // The text shown counts as untouched until the user changes it.
    void nastavDatum(const QString& text);
    void nastavDatum(const QDate& datum);

    // The check of a box being left; true when it passed. Runs on its own when the focus
    // leaves the box for another control of the program.
    bool zkontroluj();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void ukaz(const QString& text);

    bool m_kontroluje = false;
    std::optional<QString> m_nacteno; // the text the program put in last
};
