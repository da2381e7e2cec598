#include "frame/ui/vytvoreni_databaze.h"

#include "core/nastaveni.h"
#include "db/database.h"
#include "db/ochrana/vytvoreni.h"
#include "db/ochrana/zpravy.h"
#include "frame/relace.h"
#include "frame/soubory.h"
#include "ui/prompts.h"

void vytvoreniDatabaze(Relace& relace)
{
    if (!soubory::existujeSoubor(relace.CestaDatabaze))
        relace.CestaDatabaze.clear();

    QString nazev = prompts().ulozitSoubor({QStringLiteral("Vytvoření nové databáze"),
                                            soubory::pocatecniSlozka(relace.CestaDatabaze),
                                            QStringLiteral("mdb databáze (*.mdb)"), true});
    if (nazev.isEmpty())
        return;
    nazev = soubory::sPriponouMdb(nazev);

    if (soubory::existujeSoubor(nazev)) {
        if (prompts().zprava(QStringLiteral("Databáze již existuje! Chcete ji přepsat?"),
                             QStringLiteral("Již existující databáze"), Prompts::Ikona::Otaznik,
                             Prompts::Tlacitka::AnoNe) != Prompts::Volba::Ano)
            return;
    }

    const QString titulek = QStringLiteral("Vytvoření nové databáze");
    const QString klic = nastaveni::hesloDatabaze();
    if (klic.isEmpty()) {
        prompts().zprava(QString::fromUtf8(nastaveni::TEXT_PRAZDNEHO_KLICE), titulek, Prompts::Ikona::Kriticka);
        return;
    }

    // The creation itself takes the existing file exclusively and holds it until the new
    // one has taken its place: an open file can be replaced on Linux, the locks tell.
    try {
        kdb::vytvorDatabazi(nazev, klic, kdb::hesloNovehoSpravce());
    } catch (const kdb::DbError& e) {
        if (e.jePouzivany()) {
            prompts().zprava(QStringLiteral(
                "Databáze je používána ! překontrolujte, zda nejste k této databázi přihlášeni."));
            return;
        }
        const QString text = kdb::zpravy::text(e, nazev);
        prompts().zprava(text.isEmpty()
                             ? QStringLiteral("Databázi se nepodařilo vytvořit: %1 (%2)").arg(kdb::zpravy::popis(e)).arg(e.kod())
                             : text,
                         titulek, Prompts::Ikona::Kriticka);
    }
}
