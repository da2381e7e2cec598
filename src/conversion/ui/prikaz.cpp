#include "conversion/ui/prikaz.h"

#include "frame/stav.h"
#include "ui/prompts.h"

void spustKonverzi(konverze::Druh druh)
{
    StavRamce& s = stavRamce();
    if (!s.dbHlavni) {
        prompts().zprava(QStringLiteral("Konverzi databáze může provést jen přihlášený uživatel s právem administrátora."),
                         konverze::TITULEK, Prompts::Ikona::Vykricnik);
        return;
    }
    const konverze::Vysledek v = konverze::konvertuj(*s.dbHlavni, druh, s.Prihlasen ? s.PrihlasenyUzivatel : QString());
    if (v.stav == konverze::Vysledek::Stav::Provedeno)
        return;
    const Prompts::Ikona ikona = v.stav == konverze::Vysledek::Stav::Chyba ? Prompts::Ikona::Kriticka
                                                                            : Prompts::Ikona::Vykricnik;
    prompts().zprava(v.zprava, konverze::TITULEK, ikona);
}
