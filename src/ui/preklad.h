#pragma once

// Loads Qt's own Czech texts (file dialogs, standard buttons, context menus of text boxes),
// so that nothing of the program speaks English. False when the translation is not
// installed; the program then runs with Qt's English texts.
bool nactiCeskePrekladyQt();
