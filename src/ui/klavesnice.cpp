#include "ui/klavesnice.h"

#include "ui/klavesydialogu.h"
#include "ui/klavesyseznamu.h"

void nastavKlavesnici(QApplication& aplikace)
{
    nastavEnterNaTlacitkach(aplikace);
    nastavKlavesySeznamu(aplikace);
}
