#pragma once

struct Relace;
class QWidget;

// Applies the rights of the logged-in user's group to the menu items of the main window
// (found by objectName among its QActions) and to the session's PravoTisk. Reads the rights afresh from
// the open database each time; a user or group without a row has no rights.
//
// It waits only briefly for another copy's lock on the file (kdb::KratkeCekani): when the
// lock keeps the rights from being read, menus that show this user's rights stay as they
// are, and any others grant nothing.
void NastavPrava(Relace& relace, QWidget* hlavniOkno);
