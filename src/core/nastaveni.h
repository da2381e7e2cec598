#pragma once

#include <QSettings>
#include <QString>

#include <functional>
#include <memory>

// The program settings: organisation and application "Kalvem", section "Volby".
namespace nastaveni {

// A settings store of the program. Tests isolate it through QStandardPaths' test mode.
// A settings file of the user that holds the database key is made readable by its owner
// alone when it is opened.
std::unique_ptr<QSettings> otevri();
QString cti(const QString& nazev);              // "" when missing
// False when the settings file could not be written (a read-only home, a full disk), or
// when it holds the key and cannot be made private first: the caller then keeps the value
// for this run only.
bool zapis(const QString& nazev, const QString& hodnota);
// Called by zapis() after the file has been prepared and just before the settings are
// written into it; tests look at the file at that moment.
std::function<void()>& predZapisem();
// The file the settings live in, for messages.
QString soubor();

// The key of every database file. It is a setting so that an installation can change it;
// its default is the text the program has always used. A settings file that holds it is
// readable by its owner alone before the key is written into it, whatever symbolic link
// leads to it.
QString hesloDatabaze();

// Why no database file is made when hesloDatabaze() is empty: a file without a key would
// be readable by anyone.
inline constexpr const char* TEXT_PRAZDNEHO_KLICE =
    "Klíč databáze v nastavení Volby/heslodatabaze je prázdný. Databázi ani její kopii nelze bez klíče vytvořit.";

} // namespace nastaveni
