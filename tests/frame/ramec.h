#pragma once

#include "support/trpelivost.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

struct Relace;
class MDIKalvem;
class QAction;
class ScriptedPrompts;

// A program started on a fresh database file, for the tests of the main window.
namespace ramec {

// The session the frame tests run the program on, as main() owns the program's.
Relace& relace();

// Resets the areas' state, the session, the window registry and the settings of the frame.
void vycisti();

// Closes and deletes the main window if one is loaded.
void zavriHlavniOkno();

// A new database file "kalvem.mdb" in `slozka`, stored as the setting "databaze".
QString pripravDatabazi(const QTemporaryDir& slozka);

// Main() on the tests' session and the main window it shows.
MDIKalvem* spust();

// A driver for the login dialog: types the name and the password and presses OK, or
// presses "Storno" when `jmeno` is null.
void zadejPrihlaseni(ScriptedPrompts& p, const QString& jmeno, const QString& heslo);
void zrusPrihlaseni(ScriptedPrompts& p);

// Runs Main, lets its first activation offer the login, and logs in as Administrator.
MDIKalvem* spustAPrihlas(ScriptedPrompts& p);

QAction* polozka(const QString& nazev);

// Once the session has ended, or the main window's rights refresh has ticked twice since now
// without ending it, and what that set off has come. A refusal that ends the session is said
// as it ends; one that meets a command or a message in progress is tried again until they
// are over, and every tick of the refresh looks at the file again: a whole period of the
// refresh that did not end the session means that nothing will end it and say so.
trpelivost::Marne poKonciRelace();

// One step of the way to a window, as the user takes it: "menu:<item>" and "popup:<item>"
// choose a command of the main window or of a popup menu, "klik:<window>/<button>" presses a
// button of an open window.
void krok(const QString& k);

} // namespace ramec
