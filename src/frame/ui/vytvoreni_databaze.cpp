#include "frame/ui/vytvoreni_databaze.h"

#include "core/nastaveni.h"
#include "db/database.h"
#include "db/vytvoreni.h"
#include "db/zamek.h"
#include "frame/soubory.h"
#include "kalvem1.h"
#include "ui/prompts.h"

void vytvoreniDatabaze()
{
    Kalvem1& s = modul();
    if (!soubory::existujeSoubor(s.CestaDatabaze))
        s.CestaDatabaze.clear();

    QString nazev = prompts().ulozitSoubor({QStringLiteral("Vytvoření nové databáze"),
                                            soubory::pocatecniSlozka(s.CestaDatabaze),
                                            QStringLiteral("mdb databáze (*.mdb)")});
    if (nazev.isEmpty())
        return;
    nazev = soubory::sPriponouMdb(nazev);

    if (soubory::existujeSoubor(nazev)) {
        if (prompts().zprava(QStringLiteral("Databáze již existuje! Chcete ji přepsat?"),
                             QStringLiteral("Již existující databáze"), Prompts::Ikona::Otaznik,
                             Prompts::Tlacitka::AnoNe) != Prompts::Volba::Ano)
            return;
        // An open file can be replaced on Linux; the locks of the open databases tell.
        if (!kdb::lzeVzitVyhradne(nazev)) {
            prompts().zprava(QStringLiteral(
                "Databáze je používána ! překontrolujte, zda nejste k této databázi přihlášeni."));
            return;
        }
    }

    try {
        kdb::vytvorDatabazi(nazev, nastaveni::hesloDatabaze(), kdb::hesloNovehoSpravce());
    } catch (const kdb::DbError& e) {
        prompts().zprava(QStringLiteral("Databázi se nepodařilo vytvořit: %1 (%2)").arg(e.text()).arg(e.kod()),
                         QStringLiteral("Vytvoření nové databáze"), Prompts::Ikona::Kriticka);
    }
}
