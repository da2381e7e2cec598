#include "ui/chybazapisu.h"

#include "core/nezdarzapisu.h"
#include "ui/prompts.h"

void hlasNezdarZapisu(int kodChyby)
{
    prompts().zprava(textNezdaruZapisu(kodChyby), TITULEK_NEZDARU_ZAPISU, Prompts::Ikona::Vykricnik);
}
