#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

// The pictures of the workplace trees and of the progress window, built into the program.
namespace obrazky {

// A closed folder, and an open one while the node is selected.
QIcon slozka();
// A gear wheel: a workplace chosen for an export, selected or not.
QIcon vybranySystem();

// The frames of the copy animation of the progress window, in playing order.
QList<QPixmap> kopirovani();

} // namespace obrazky
