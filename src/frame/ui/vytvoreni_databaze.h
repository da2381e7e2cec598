#pragma once

struct Relace;

// The command "Vytvoření databáze": asks for a file name and makes a new database file
// there. The new file does not become the current database and nothing reports success.
void vytvoreniDatabaze(Relace& relace);
