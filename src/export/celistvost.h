#pragma once

#include <QtGlobal>

#include <vector>

// Reading a finished workbook file back before it takes the place of its target.
namespace sesit {

// What the export asked of one sheet: each of these is written by the library without a
// check of its own, so the file must show each of them as often as it was asked for.
struct ZadaniListu {
    // The bytes of its rows as they were streamed to the library's temporary (below 0: none,
    // and the sheet is not whole).
    qint64 radky = -1;
    qint64 slouceni = 0; // merged ranges
    qint64 sloupce = 0;  // columns with a width, look or hiding of their own
    qint64 zlomy = 0;    // manual page breaks
    bool tituly = false; // rows repeated at the top of every printed page
    bool zahlavi = false;
    bool zapati = false;
};

struct Celistvost {
    bool cely = false;
    // What its parts hold unpacked, as its zip directory says (0 without a readable one).
    qint64 obsah = 0;
};

// Reads back the workbook file open as `fd`, as this program's writer makes it. It is whole
// when its zip directory (zip64 where the sizes or offsets need it) ends the file, every part
// unpacks to the size and checksum that the directory gives and is XML that parses to its
// end, the workbook part is there, and each sheet n ("xl/worksheets/sheet<n>.xml") is there
// once and holds what `listy[n - 1]` says:
// - between <sheetData> and </sheetData> exactly `radky` bytes. Those rows are only
//   counted, not parsed: every write of them was checked, and parsing them would take
//   longer than the whole export;
// - right after them, the merged ranges in the form the library writes them, counted by a
//   scan for the same reason;
// - the columns, page breaks, header and footer, and in the workbook part its print titles,
//   counted as the XML parses.
// The library's own count attributes are not trusted: it writes some of them in 16 bits.
Celistvost celistvost(int fd, const std::vector<ZadaniListu>& listy);

// Whether the part of a sheet may reach 4 GiB, so that the library must leave room for the
// zip64 form in the part's own header, which it does only when asked before it writes the
// part. Not every reader takes that form, so it is asked for only where it may be needed.
bool potrebujeZip64(const std::vector<ZadaniListu>& listy);

} // namespace sesit
