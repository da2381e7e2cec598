#include "ui/kontrolaprav.h"

#include "db/database.h"
#include "ui/chybacteni.h"
#include "ui/chybazapisu.h"
#include "ui/prompts.h"

namespace {

void hlasOdebranePravo()
{
    prompts().zprava(QStringLiteral("Nemáte právo k této operaci. Práva vaší skupiny byla změněna."),
                     QString(), Prompts::Ikona::Vykricnik);
}

} // namespace

bool overPravoProUlozeni(const std::function<bool()>& maPravo)
{
    try {
        // The first read of a save.
        const kdb::PrikazZapisu prikaz;
        if (maPravo())
            return true;
    } catch (const kdb::DbError& e) {
        // The rights cannot be read (the file is locked by another program, damaged or
        // replaced): nothing is written, and the window keeps what the user typed.
        hlasNezdarZapisu(e);
        return false;
    }
    hlasOdebranePravo();
    return false;
}

bool overPravoProCteni(const std::function<bool()>& maPravo, const std::function<void()>& hlasZamcenou)
{
    try {
        if (maPravo())
            return true;
    } catch (const kdb::DbError& e) {
        if (hlasZamcenou && e.jeZamceno())
            hlasZamcenou();
        else
            hlasChybuCteni(e);
        return false;
    }
    hlasOdebranePravo();
    return false;
}
