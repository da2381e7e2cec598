#pragma once

#include <QString>

// How rules on the store side talk to the user. The windows hand them their message
// boxes (KomunikacePrompts, ui/komunikaceprompts.h); tests hand them a script that records
// the messages and answers the questions, so the rules run the same both ways.

enum class Ikona { Zadna, Informace, Otaznik, Vykricnik, Kriticka };

class Komunikace {
public:
    virtual ~Komunikace() = default;
    virtual void zprava(const QString& text, const QString& titulek, Ikona ikona) = 0;
    // A question with the buttons Yes and No; true for Yes.
    virtual bool otazka(const QString& text, const QString& titulek, Ikona ikona) = 0;
};
