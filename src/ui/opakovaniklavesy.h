#pragma once

#include <QtGlobal>

class QKeyEvent;

// A key held down: which of its events are its repeats. One rule for the whole program, used
// by every rule that acts once per press or once per release of a key.
//
// The window system repeats a key held down as a release and a press stamped with one time. Qt
// marks the two as a repeat (`isAutoRepeat`) only where it finds the press already waiting as it
// reads the release, and it often reads them apart (on X11 most repeats come unmarked, whether
// the window thread is busy or not). So a press of a key stamped with the time of that key's
// last release is a repeat as well. Events the program makes itself carry no time and are never taken for one.
// The releases are watched on the whole program, so a repeat is known also where the press
// that began it went to another window (one it opened).

// Whether `k`, a key's press or release, is a repeat of a key held down. A release that Qt
// did not mark cannot be told from the key's last one as it comes: only the press that follows
// it, if one does, shows that the key is still down.
bool jeOpakovaniKlavesy(const QKeyEvent* k);

// A key by where it lies on the keyboard, where the window system tells it: with Shift
// pressed or let go meanwhile, the press and the release of one key may name different keys
// ("!", "1").
qint64 polohaKlavesy(const QKeyEvent* k);

// Watches the releases of every key in the program, so that `jeOpakovaniKlavesy` knows the
// presses that repeat them. Installed once, however often it is called.
void sledujOpakovaniKlaves();
