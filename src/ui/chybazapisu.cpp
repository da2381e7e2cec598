#include "ui/chybazapisu.h"

#include "core/nastaveni.h"
#include "core/nezdarzapisu.h"
#include "ui/prompts.h"

void hlasNezdarZapisu(int kodChyby)
{
    prompts().zprava(textNezdaruZapisu(kodChyby), TITULEK_NEZDARU_ZAPISU, Prompts::Ikona::Vykricnik);
}

void hlasNezdarNastaveni()
{
    prompts().zprava(QStringLiteral("Nastavení se nepodařilo uložit do souboru '%1'. Volba platí jen do ukončení programu.")
                         .arg(nastaveni::soubor()),
                     QString(), Prompts::Ikona::Vykricnik);
}

void hlasChybuCteni(int kodChyby, const QString& textChyby)
{
    prompts().zprava(QStringLiteral("Data se nepodařilo načíst z databáze: %1 (%2)").arg(textChyby).arg(kodChyby),
                     QString(), Prompts::Ikona::Kriticka);
}

QString textOdmitnutehoCile(const QString& cesta, bool neniSoubor)
{
    return neniSoubor ? QStringLiteral("'%1' není soubor.").arg(cesta)
                      : QStringLiteral("Soubor '%1' je chráněn proti zápisu.").arg(cesta);
}
