#pragma once

#include <QtGlobal>

#include <vector>

// Reading a finished workbook file back before it takes the place of its target.
namespace sesit {

struct Celistvost {
    bool cely = false;
    // What its parts hold unpacked, as its zip directory says (0 without a readable one).
    qint64 obsah = 0;
};

// Reads back the workbook file open as `fd`, as this program's writer makes it. It is whole
// when its zip directory ends the file, every part unpacks to the size and checksum that the
// directory gives, every part is XML that parses to its end, and each sheet n
// ("xl/worksheets/sheet<n>.xml") is there once and holds between <sheetData> and
// </sheetData> exactly `radky[n - 1]` bytes: the rows as they were streamed to the library's
// temporary (a count below 0 is none, and the sheet is not whole). Those rows are only
// counted, not parsed: every write of them was checked, and parsing them would take longer
// than the whole export.
Celistvost celistvost(int fd, const std::vector<qint64>& radky);

} // namespace sesit
