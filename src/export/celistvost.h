#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// Reading a finished workbook file back before it takes the place of its target.
namespace sesit {

// A column of a sheet as the file holds it.
struct SloupecListu {
    int sloupec = 0;     // from 0
    double sirka = 0;    // in the file's units, as the writer converts them
    bool skryty = false;
    int styl = 0;        // the index of its cell format; 0 = the default
    bool operator==(const SloupecListu&) const = default;
};

// What the export asked of one sheet: each of these is written by the library without a
// check of its own, so the file must show each of them as it was asked for.
struct ZadaniListu {
    QString nazev{};
    // The bytes of its rows as they were streamed to the library's temporary (below 0: none,
    // and the sheet is not whole).
    qint64 radky = -1;
    qint64 slouceni = 0;               // merged ranges
    std::vector<SloupecListu> sloupce{}; // columns with a width, look or hiding of their own, in order
    std::vector<qint64> zlomy{};       // the rows of the manual page breaks, in the order asked
    int prvniTitul = -1, posledniTitul = -1; // rows repeated on every printed page (from 0; -1: none)
    QString zahlavi{}, zapati{};       // as the file holds them; empty: none
};

struct ZadaniSesitu {
    std::vector<ZadaniListu> listy{}; // in the workbook's order
    qint64 formaty = 0;             // the cell formats the library made, the default one included
};

struct Celistvost {
    bool cely = false;
    // What its parts hold unpacked, as its zip directory says (0 without a readable one).
    qint64 obsah = 0;
};

// Reads back the workbook file open as `fd`, as this program's writer makes it. It is whole
// when its zip directory (zip64 where the sizes or offsets need it) ends the file and names
// each part once, every part unpacks to the size and checksum that the directory gives and
// is XML that parses to its end, and
// - the package holds together: every part but the list of content types has a content
//   type; every part that the content types or a relationship (inside the package) names is
//   there; every part but those two kinds is reached by a relationship; every set of
//   relationships belongs to a part that is there; the package's relationships lead to the
//   workbook part "xl/workbook.xml";
// - the workbook part lists exactly the sheets of `zadani.listy`, with their names and in
//   their order, sheet n reaching "xl/worksheets/sheet<n>.xml" through the workbook's
//   relationships; it names the print titles asked for and no others;
// - the styles part that the workbook's relationships lead to holds exactly `formaty` cell
//   formats, and every font, fill, border, style and number format they name. The cells of
//   the rows name only formats that the library made, so with them all there every cell's
//   format is;
// - each sheet n holds what `listy[n - 1]` says:
//   - between <sheetData> and </sheetData> exactly `radky` bytes. Those rows are only
//     counted, not parsed: every write of them was checked, and parsing them would take
//     longer than the whole export;
//   - right after them, the merged ranges in the form the library writes them, counted by a
//     scan for the same reason;
//   - its columns, page breaks, header and footer as asked for, compared as the XML parses.
// The library's own count attributes are not trusted: it writes some of them in 16 bits.
Celistvost celistvost(int fd, const ZadaniSesitu& zadani);

// Whether the part of a sheet may reach 4 GiB, so that the library must leave room for the
// zip64 form in the part's own header, which it does only when asked before it writes the
// part. Not every reader takes that form, so it is asked for only where it may be needed.
bool potrebujeZip64(const std::vector<ZadaniListu>& listy);

} // namespace sesit
