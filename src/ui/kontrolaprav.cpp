#include "ui/kontrolaprav.h"

#include "frame/prava.h"
#include "ui/prompts.h"

bool overPravoProUlozeni(int pozice)
{
    if (prava::prihlasenyMaPravo(pozice))
        return true;
    prompts().zprava(QStringLiteral("Nemáte právo k této operaci. Práva vaší skupiny byla změněna."),
                     QString(), Prompts::Ikona::Vykricnik);
    return false;
}
