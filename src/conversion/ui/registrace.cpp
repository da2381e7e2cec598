#include "conversion/ui/registrace.h"

#include "conversion/konverze.h"
#include "frame/sluzby.h"
#include "frame/relace.h"
#include "ui/prompts.h"

namespace {

// Runs one conversion on the session's database and reports what stopped it. A
// completed conversion says nothing, as it always has.
void spust(Relace& relace, konverze::Druh druh)
{
    if (!relace.dbHlavni) {
        prompts().zprava(QStringLiteral("Konverzi databáze může provést jen přihlášený uživatel s právem administrátora."),
                         konverze::TITULEK, Prompts::Ikona::Vykricnik);
        return;
    }
    const konverze::Vysledek v =
        konverze::konvertuj(*relace.dbHlavni, druh, relace.Prihlasen ? relace.PrihlasenyUzivatel : QString());
    if (v.stav == konverze::Vysledek::Stav::Provedeno)
        return;
    const Prompts::Ikona ikona = v.stav == konverze::Vysledek::Stav::Chyba ? Prompts::Ikona::Kriticka
                                                                            : Prompts::Ikona::Vykricnik;
    prompts().zprava(v.zprava, konverze::TITULEK, ikona);
}

} // namespace

void registrujKonverze(Relace& relace)
{
    sluzby::Konverze01 = [&relace] { spust(relace, konverze::Druh::Z0Na1); };
    sluzby::Konverze02 = [&relace] { spust(relace, konverze::Druh::Z1Na2); };
    sluzby::Konverze03 = [&relace] { spust(relace, konverze::Druh::Z2Na3); };
}
