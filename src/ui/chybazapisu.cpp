#include "ui/chybazapisu.h"

#include "core/nastaveni.h"
#include "core/nezdarzapisu.h"
#include "db/database.h"
#include "ui/prompts.h"

void hlasNezdarZapisu(const kdb::DbError& e)
{
    if (e.jePoskozeny())
        return;
    prompts().zprava(textNezdaruZapisu(e.kod()), TITULEK_NEZDARU_ZAPISU, Prompts::Ikona::Vykricnik);
}

void hlasNezdarZapisu()
{
    prompts().zprava(textNezdaruZapisu(0), TITULEK_NEZDARU_ZAPISU, Prompts::Ikona::Vykricnik);
}

void hlasNezdarNastaveni()
{
    prompts().zprava(QStringLiteral("Nastavení se nepodařilo uložit do souboru '%1'. Volba platí jen do ukončení programu.")
                         .arg(nastaveni::soubor()),
                     QString(), Prompts::Ikona::Vykricnik);
}
