#pragma once

#include "risk/riziko.h"

#include <QString>

#include <vector>

// The sub-tasks of the risk window between its grid and the risk's list.
namespace riziko {

// The list that the grid's rows make: a row whose three cells are blank after trimming
// (a row the sub-task dialog emptied) is dropped and the later rows move up; the texts
// of the rows kept stay as they stand. A row that lacks only some of its texts is a
// stored sub-task (a file may hold one without its task, deadline or responsible person):
// it stays, so the grid shows it and the save writes it back.
std::vector<Ukol> ManageUkoly(const std::vector<Ukol>& radky);

// The key of a row: its three texts joined as they stand. The grid stores it for the row
// the user highlights (VybranyUkol), and the rebuilt grid looks for it with the same key.
QString klicUkolu(const Ukol& u);

// The row to highlight after the grid was rebuilt from `ukoly`, numbered from 1, 0 for
// none. Without a stored key the first row is taken; otherwise the first row whose key
// matches (both keys trimmed), else the last row; a pending deletion (`RadekUkol`,
// the row that was deleted, 0 for none) then moves to the row above it, or the first,
// and is consumed.
int vyberRadekUkolu(const std::vector<Ukol>& ukoly, const QString& VybranyUkol, int& RadekUkol);

} // namespace riziko
