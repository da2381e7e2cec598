#include "ui/komunikaceprompts.h"

#include "ui/prompts.h"

void KomunikacePrompts::zprava(const QString& text, const QString& titulek, Ikona ikona)
{
    prompts().zprava(text, titulek, ikona, Prompts::Tlacitka::Ok);
}

bool KomunikacePrompts::otazka(const QString& text, const QString& titulek, Ikona ikona)
{
    return prompts().zprava(text, titulek, ikona, Prompts::Tlacitka::AnoNe) == Prompts::Volba::Ano;
}
