#pragma once

#include "conversion/konverze.h"

struct Relace;

// The command of a conversion menu item: runs the conversion on the session's database and
// reports what stopped it. A completed conversion says nothing.
void spustKonverzi(Relace& relace, konverze::Druh druh);
