#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

// A key's release belongs to the control that got its press. `obsluha` runs for the release
// of a key in `ovladac` only when `ovladac` got that key's press and has kept the keyboard
// since; a release whose press went elsewhere (the letter or Enter that chose an item of a
// menu, Esc that closed one, Tab or a click that brought the keyboard here while the key was
// down) is passed on as if nothing listened. A key held down counts as released once, when
// it goes up: the releases that the window system's repeat sends between the repeated
// presses are not releases of the key (`jeOpakovaniKlavesy`). A release that Qt does not mark
// as a repeat's counts once 30 ms have passed without the repeat's press (the window system
// sends that press with the release; Qt reads it apart, after the events posted meanwhile), so
// the handler runs a moment after the release; a repeat's press that comes later still (a
// window thread busy meanwhile) shows the key down again, and the handler runs again when it
// goes up. The program's own events (which carry no time) are handled at once.
//
// Every handler of a key's release in the program goes through this.
void priUvolneniKlavesy(QWidget* ovladac, std::function<void(QKeyEvent*)> obsluha);

// How long a release that Qt did not mark waits for its repeat's press, in ms (30). Tests that
// send the window system's events themselves set 0: the release then counts once the events
// posted before it are done.
void nastavCekaniNaOpakovani(int ms);
