#pragma once

#include <QIcon>

// The pictures of the workplace trees, built into the program.
namespace obrazky {

// A closed folder, and an open one while the node is selected.
QIcon slozka();
// A gear wheel: a workplace chosen for an export, selected or not.
QIcon vybranySystem();

} // namespace obrazky
