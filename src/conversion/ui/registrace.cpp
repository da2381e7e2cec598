#include "conversion/ui/registrace.h"

#include "conversion/konverze.h"
#include "frame/sluzby.h"
#include "kalvem1.h"
#include "ui/prompts.h"

namespace {

// Runs one conversion on the session's database and reports what stopped it. A
// completed conversion says nothing, as it always has.
void spust(konverze::Druh druh)
{
    Kalvem1& s = modul();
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

} // namespace

void registrujKonverze()
{
    sluzby::Konverze01 = [] { spust(konverze::Druh::Z0Na1); };
    sluzby::Konverze02 = [] { spust(konverze::Druh::Z1Na2); };
    sluzby::Konverze03 = [] { spust(konverze::Druh::Z2Na3); };
}
