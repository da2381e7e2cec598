#pragma once

#include "catalogues/ulozeni.h"
#include "regulations/predpisy.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace kdb {
class Database;
}

// Legal requirements: one text of at most 1000 characters, stored as four consecutive
// pieces of 250 characters, and linked to the regulations it rests on. Risks refer to a
// requirement; one that closed risks use keeps its text, one that open risks use cannot
// be deleted.
namespace pozadavky {


inline constexpr int DELKA_CASTI = 250;
inline constexpr int POCET_CASTI = 4;
inline constexpr int NEJVETSI_DELKA = DELKA_CASTI * POCET_CASTI;

using Casti = std::array<QString, POCET_CASTI>;

// Characters as the database counts them: a letter outside the basic plane is one.
int delka(const QString& text);
// Characters 1-250, 251-500, 501-750 and 751-1000 of the text; a piece beyond its end
// is empty. Nothing is trimmed.
Casti rozdel(const QString& text);
// The pieces joined, without blanks at either end: the text the editor shows.
QString spoj(const Casti& casti);

// Line breaks are stored as CR LF, which counts as two characters of the 1000; the
// editor works with LF alone.
QString naUlozeni(const QString& textEditoru);
QString naObrazovku(const QString& ulozeny);

// The ids of all requirements in the order of their first piece (Czech order), then by id.
std::vector<qint64> seznam(kdb::Database& db);
// The shown text of a requirement; nullopt when there is none of that id.
std::optional<QString> text(kdb::Database& db, qint64 id);

// Risks that use the requirement: open ones (neither completion date set), and the others.
qint64 pocetOtevrenychRizik(kdb::Database& db, qint64 id);
qint64 pocetUzavrenychRizik(kdb::Database& db, qint64 id);

// The result of "Uložit" or "Vymazat": whether the editor goes back to browsing, and on
// which requirement (0: the first of the list).
struct Vysledek {
    bool prohlizeni = false; // false: the editor stays as it is (a check refused)
    qint64 zobrazit = 0;
    bool fokusText = false;  // the text box takes the focus
    bool zapsano = false;
};

// The message when every id is taken.
inline const QString ZADNE_VOLNE_ID =
    QStringLiteral("Nový požadavek nelze uložit: všechna čísla záznamů od 1 do 50000 jsou obsazena.");

// "Uložit" of an edited requirement: `text` as it stands in the editor (stored form),
// `puvodni` the pieces when editing began, `odkazy` the ids of the grid's regulations
// in grid order ("" for a row without a regulation, which is skipped).
Vysledek ulozUpravu(kdb::Database& db, qint64 id, const QString& text, const Casti& puvodni,
                    const QStringList& odkazy, Komunikace& k);

// "Uložit" of a new requirement; on a failed insert the editor shows `predchozi`.
Vysledek ulozNovy(kdb::Database& db, const QString& text, const QStringList& odkazy, qint64 predchozi,
                  Komunikace& k);

// "Vymazat" of the requirement at position `pozice` (1-based) of `seznamPozadavku`, the
// list as the editor read it. Shows the next requirement, or the one before the last.
Vysledek vymaz(kdb::Database& db, const std::vector<qint64>& seznamPozadavku, int pozice, Komunikace& k);

// The requirement shown after the one at `pozice` of a list of `n` was deleted: the next
// one, the one before it when it was the last, none (0) when it was the only one.
qint64 soused(const std::vector<qint64>& seznamPozadavku, int pozice);

} // namespace pozadavky
