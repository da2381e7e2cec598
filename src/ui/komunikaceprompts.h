#pragma once

#include "core/komunikace.h"

// The store side's messages and questions shown as the program's message boxes.
class KomunikacePrompts : public Komunikace {
public:
    void zprava(const QString& text, const QString& titulek, Ikona ikona) override;
    bool otazka(const QString& text, const QString& titulek, Ikona ikona) override;
};
