#include "conversion/ui/prikaz.h"

#include "frame/relace.h"
#include "ui/prompts.h"

void spustKonverzi(Relace& relace, konverze::Druh druh)
{
    if (!relace.dbHlavni) {
        prompts().zprava(QStringLiteral("Konverzi databáze může provést jen přihlášený uživatel s právem administrátora."),
                         konverze::TITULEK, Prompts::Ikona::Vykricnik);
        return;
    }
    const konverze::Vysledek v =
        konverze::konvertuj(*relace.dbHlavni, druh, relace.Prihlasen ? relace.PrihlasenyUzivatel : QString());
    // A journal refused, or a file that reads no more, ends the session, and the session's end says
    // so (MDIKalvem): once.
    if (v.stav == konverze::Vysledek::Stav::Provedeno || v.stav == konverze::Vysledek::Stav::OdmitnutyDenik)
        return;
    const Prompts::Ikona ikona = v.stav == konverze::Vysledek::Stav::Chyba ? Prompts::Ikona::Kriticka
                                                                            : Prompts::Ikona::Vykricnik;
    prompts().zprava(v.zprava, konverze::TITULEK, ikona);
}
