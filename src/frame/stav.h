#pragma once

#include "db/database.h"

#include <QString>

#include <memory>

// The session: the open database and who is logged in to it.
struct StavRamce {
    std::unique_ptr<kdb::Database> dbHlavni; // the open database; replaced by every login
    QString PrihlasenyUzivatel;
    QString HesloUzivatele; // the typed password of the session; held in memory only
    bool Prihlasen = false;
    bool PrihlaseniZruseno = false;
    bool PrihlaseniNabidnuto = false;
    QString CestaDatabaze;
    bool PravoTisk = false;
};

StavRamce& stavRamce();
