#pragma once

#include <functional>

class QWidget;

// Procedures of other areas that the main window calls. The composition root installs
// them; until then the defaults below run.
namespace sluzby {

// Applies the rights of the logged-in user's group to the menus of the main window it is
// given and sets PravoTisk. Default: nothing.
extern std::function<void(QWidget* hlavniOkno)> NastavPrava;

// Gives the other areas' values the start values of a run; `Main` calls it first.
// Default: nothing.
extern std::function<void()> PriStartu;

// Loads the active computation formula of the session's database into AktivniAlgoritmus.
// Default: nothing (the composition root installs the loading).
extern std::function<void()> NactiAlgoritmus;

// The commands of the hidden conversion menu, installed by the composition root; an item
// stays disabled while its command is empty.
extern std::function<void()> Konverze01;
extern std::function<void()> Konverze02;
extern std::function<void()> Konverze03;

} // namespace sluzby
