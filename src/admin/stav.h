#pragma once

#include <QString>

// Settings of the session that the administration dialogs change.
struct StavSpravy {
    QString CestaDokumentu;
    int HraniceVyznamnosti = 0;
    bool PravaNoveSkupiny = false; // the rights editor was opened for a group just created
};

StavSpravy& stavSpravy();
