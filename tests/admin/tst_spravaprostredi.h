#pragma once

#include "support/testprostredi.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QListWidget;

namespace kdb {
class Database;
}

// A fresh database, open as the session's database, with a user logged in (by default the
// seeded administrator, typed as given), the windows hosted in an MDI area.
class Prihlaseni : public Prostredi {
public:
    explicit Prihlaseni(const QString& uzivatel = QStringLiteral("Administrator"), const QString& heslo = QStringLiteral("a"))
        : Prostredi(Databaze::Prihlasena, uzivatel, heslo)
    {
    }
};

using testprostredi::zavriOkna;

// The rights string the editor writes with "1" at the given positions.
QString pravaEditoru(std::initializer_list<int> udelene);

// The texts of a list's entries, in order.
QStringList polozky(QListWidget* seznam);
