#pragma once

#include <QString>

#include <array>
#include <vector>

namespace kdb {
class Database;
}

// Rows of the register in the per-user settings: the named column layouts (type "kalvemgrd").
// The window's size row is kept by the frame's window sizes (frame/rozmery.h).
namespace nastaveniprehledu {

inline const QString SDILENE = QStringLiteral("default");
inline constexpr int DELKA_NAZVU = 50;
inline constexpr int DELKA_KUSU = 250;

struct Rozlozeni {
    QString uzivatel;
    QString nazev;
    QString rozlozeni; // the three parts joined
};

// The user's own layouts and the shared "default" of the administrator, in key order.
std::vector<Rozlozeni> seznam(kdb::Database& db, const QString& uzivatel);
// Whether the user has an own layout of that name (never the shared one).
bool existuje(kdb::Database& db, const QString& uzivatel, const QString& nazev);
// Whether this user's layout of that name would take the key of the shared layout: the key
// ignores letter case, so for the administrator "Default" or "DEFAULT" is the shared row's
// key. Such a layout cannot be stored beside the shared one, which stays as it is.
bool jeKlicemSdileneho(kdb::Database& db, const QString& uzivatel, const QString& nazev);
// The refusal of such a name.
inline const QString NAZEV_SDILENEHO =
    QStringLiteral("Tento název patří sdílenému nastavení default. Zvolte jiný název !");
// The layout cut into parts of 250 characters.
std::array<QString, 3> kusy(const QString& rozlozeni);
// Replaces the user's layout of that name, or adds it, in one transaction. False when the
// row cannot be written (the layout is longer than three parts, the name takes the key
// of the shared layout): nothing changes then. Throws kdb::DbError on an engine error.
bool uloz(kdb::Database& db, const QString& uzivatel, const QString& nazev, const QString& rozlozeni);
// Deletes the user's own layout of that name; false when there was none.
bool smaz(kdb::Database& db, const QString& uzivatel, const QString& nazev);

} // namespace nastaveniprehledu
