#pragma once

#include "db/database.h"

#include <QString>

#include <functional>
#include <memory>

// The session: the open database, who is logged in to it and what the login did. The
// frame owns the one session of the program and hands it to the windows; nothing else
// keeps a copy. Assigning a default-constructed Relace ends the session.
struct Relace {
    std::unique_ptr<kdb::Database> dbHlavni; // the open database; replaced by every login
    QString PrihlasenyUzivatel;
    QString HesloUzivatele; // the typed password of the session; held in memory only
    bool Prihlasen = false;
    bool PrihlaseniZruseno = false;
    bool PrihlaseniNabidnuto = false;
    QString CestaDatabaze;
    bool PravoTisk = false; // the export right as the last application of the rights found it

    // Whether the logged-in user holds the right at `pozice` now (read afresh from the open
    // database, so a right withdrawn while a window was open counts). False when nobody is
    // logged in. Throws kdb::DbError when the rights cannot be read.
    bool maPravo(int pozice) const;
    // The same check as a function, for the save-time check of the windows.
    std::function<bool()> pravo(int pozice) const
    {
        return [this, pozice] { return maPravo(pozice); };
    }
};
