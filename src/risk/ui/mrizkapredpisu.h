#pragma once

#include "risk/vybava.h"

#include <QRect>

#include <optional>
#include <vector>

class QTableWidget;
class QWidget;

// The grid of the regulations linked to a requirement, as the risk window and the
// requirement picker both show it: a hidden id column, then number, type, name, date of
// issue and note; one row per link, left empty for a link to a deleted regulation. A
// press on a row highlights it. Its header cells turn grey while it has rows.
QTableWidget* vytvorMrizkuPredpisu(QWidget* rodic, const QRect& kde);
void naplnMrizkuPredpisu(QTableWidget* mrizka, const std::vector<std::optional<riziko::Predpis>>& predpisy);
