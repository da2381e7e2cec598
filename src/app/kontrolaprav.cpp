/*
 * Checks the logged-in user's right at position pozice before a write; if the right is missing, it
 * shows the message and returns false so that the caller stops.
 */
#include "app/kontrolaprav.h"

#include "app/prava.h"
#include "app/prompts.h"

bool overPravoProUlozeni(int pozice)
{
    if (prava::prihlasenyMaPravo(pozice))
        return true;
    prompts().zprava(QStringLiteral("Nemáte právo k této operaci. Práva vaší skupiny byla změněna."),
                     QString(), Prompts::Ikona::Vykricnik);
    return false;
}
