#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// The program settings: organisation and application "Kalvem", section "Volby".
namespace nastaveni {

// A settings store of the program. Tests isolate it through QStandardPaths' test mode.
std::unique_ptr<QSettings> otevri();
QString cti(const QString& nazev);              // "" when missing
// False when the settings file could not be written (a read-only home, a full disk): the
// value then holds only for this run.
bool zapis(const QString& nazev, const QString& hodnota);
// The file the settings live in, for messages.
QString soubor();

// The key of every database file. It is a setting so that an installation can change it;
// its default is the text the program has always used.
QString hesloDatabaze();

} // namespace nastaveni
