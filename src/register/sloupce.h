#pragma once

#include <QString>

#include <optional>
#include <vector>

// The register's column vocabulary: the 30 captions with their risk-table columns, the
// layout string "caption#twips#caption#twips#...".
namespace prehled {

enum class Druh { Cislo, Text, AnoNe, Legislativa, Datum, Pracoviste };

struct Titulek {
    const char* titulek;    // UTF-8 caption, compared exactly
    const char* sloupec;    // column of kalvem
    Druh druh;
    int sirka;              // width the column chooser gives it, in twips
    bool sipka = true;      // a register sorted by it marks the column with the sort arrow
};

// The 30 captions in their fixed order.
const std::vector<Titulek>& titulky();
// The caption's row; nullptr for a text that is no caption (compared exactly).
const Titulek* najdi(const QString& titulek);
// Column to order by: the trimmed caption's column, id_riziko for anything else.
QString poleRazeni(const QString& titulek);
// Whether the header of the sort column shows the sort arrow for this caption (compared
// exactly): every caption has one except "Porušení požadavků"; a text that is no caption has
// none. The empty caption has one too, but its column is the hidden id column.
bool maSipku(const QString& titulek);

struct Sloupec {
    QString titulek;
    int sirka = 0; // twips
    bool operator==(const Sloupec&) const = default;
};

// The layout the register falls back to.
QString vychoziRozlozeni();
// The layouts that give way to the default (after trimming).
bool jeNahraditelne(const QString& rozlozeni);
// 29 repetitions of "#960#": the register keeps its rows and shows no columns.
bool jePreskoceni(const QString& rozlozeni);
// Reads a layout string. A rest without "#" is ignored; nullopt for a caption without its
// width and closing "#", a width that is no whole number, or more than 100 entries.
std::optional<std::vector<Sloupec>> rozloz(const QString& rozlozeni);
QString sestav(const std::vector<Sloupec>& sloupce);
// The layout of the captions given, each at its chooser width; unknown captions are left out.
QString sestavVychoziSirky(const QStringList& titulky);

inline constexpr int MAX_SLOUPCU = 100;

} // namespace prehled
