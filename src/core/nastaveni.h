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
// its default is the text the program has always used. A settings file that holds it is
// written readable by its owner alone.
QString hesloDatabaze();

// Why no database file is made when hesloDatabaze() is empty: a file without a key would
// be readable by anyone.
inline constexpr const char* TEXT_PRAZDNEHO_KLICE =
    "Klíč databáze v nastavení Volby/heslodatabaze je prázdný. Databázi ani její kopii nelze bez klíče vytvořit.";

} // namespace nastaveni
