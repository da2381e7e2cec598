#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QListWidget;

namespace kdb {
class Database;
}

// A fresh database, open as the session's database, with a user logged in (by default the
// seeded administrator, typed as given). Closes every window and resets the module state
// when it goes.
class Prihlaseni {
public:
    explicit Prihlaseni(const QString& uzivatel = QStringLiteral("Administrator"), const QString& heslo = QStringLiteral("a"));
    ~Prihlaseni();
    Prihlaseni(const Prihlaseni&) = delete;
    Prihlaseni& operator=(const Prihlaseni&) = delete;

    kdb::Database& db();

    // Rows written straight into the tables, as another copy of the program would.
    void skupina(const QString& nazev, const QString& prava);
    void uzivatel(const QString& jmeno, const QString& skupina, const QString& heslo = QStringLiteral("x"));

private:
    std::unique_ptr<QTemporaryDir> m_slozka;
};

// Closes every registered window and lets Qt delete them.
void zavriOkna();

// The rights string the editor writes with "1" at the given positions.
QString pravaEditoru(std::initializer_list<int> udelene);

// The texts of a list's entries, in order.
QStringList polozky(QListWidget* seznam);
