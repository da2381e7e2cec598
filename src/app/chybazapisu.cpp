#include "app/chybazapisu.h"

#include "app/prompts.h"

void hlasNezdarZapisu(int kodChyby)
{
    prompts().zprava(QStringLiteral("Řádek nebyl vložen z důvodu chyby: %1. Kontaktujte administrátora úlohy !").arg(kodChyby),
                     QStringLiteral("Nepředpokládaná chyba"), Prompts::Ikona::Vykricnik);
}
