/*
 * Shows the text for a write-failure code with the shared write-failure caption and an exclamation
 * icon.
 */
#include "app/chybazapisu.h"

#include "app/nezdarzapisu.h"
#include "app/prompts.h"

void hlasNezdarZapisu(int kodChyby)
{
    prompts().zprava(textNezdaruZapisu(kodChyby), TITULEK_NEZDARU_ZAPISU, Prompts::Ikona::Vykricnik);
}
