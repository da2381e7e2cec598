#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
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
    // The page set-up: the margins (left, right, top, bottom, header, footer) in inches, and
    // the height of a row without one of its own, in points; as the library writes them
    // unless asked for others.
    std::array<double, 6> okraje{0.7, 0.7, 0.75, 0.75, 0.3, 0.3};
    double vyskaRadku = 15;
};

// The look of one cell format.
struct FormatBunky {
    bool tucne = false;
    double velikost = 0; // points
    QString pismo{};     // the font's name
    std::optional<std::uint32_t> vypln{}; // 0xRRGGBB of a solid fill; none: no fill
    std::uint8_t okraje = 0; // thin edges of the automatic colour: left 1, top 2, bottom 4, right 8
    QString vodorovne{}, svisle{}; // the alignment as the file names it ("left", "top"...); empty: the default
    bool zalomit = false;
    QString formatCisla{}; // the code of its number format; empty: the general one
    bool operator==(const FormatBunky&) const = default;
};

struct ZadaniSesitu {
    std::vector<ZadaniListu> listy{}; // in the workbook's order
    // Each cell format the library made, at its index: the default one first.
    std::vector<FormatBunky> formaty{};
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
// - the styles part that the workbook's relationships lead to holds exactly the cell formats
//   of `formaty`, each with the font (bold, size, name, the text's automatic colour), fill,
//   border, alignment and number format it asks for, its one cell style "Normal" and the two
//   fills the file format reserves. The cells of the rows name only formats that the library
//   made, so with them all as asked for every cell looks as asked for;
// - each sheet n holds what `listy[n - 1]` says:
//   - between <sheetData> and </sheetData> exactly `radky` bytes. Those rows are only
//     counted, not parsed: every write of them was checked, and parsing them would take
//     longer than the whole export;
//   - right after them, the merged ranges in the form the library writes them, counted by a
//     scan for the same reason;
//   - its columns, page breaks, header, footer, page margins and default row height as asked
//     for, compared as the XML parses.
// The library's own count attributes are not trusted: it writes some of them in 16 bits.
// `dopust`, when given, is called after each piece of a part is unpacked.
Celistvost celistvost(int fd, const ZadaniSesitu& zadani, const std::function<void()>& dopust = {});

// Whether the part of a sheet may reach 4 GiB, so that the library must leave room for the
// zip64 form in the part's own header, which it does only when asked before it writes the
// part. Not every reader takes that form, so it is asked for only where it may be needed.
bool potrebujeZip64(const std::vector<ZadaniListu>& listy);

} // namespace sesit
