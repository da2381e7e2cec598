#pragma once

#include "support/scriptedprompts.h"

#include "frame/relace.h"

#include <QMdiArea>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <csignal>
#include <memory>

namespace kdb {
class Database;
}

// What every test process needs: settings isolated in a temporary folder, and database
// files copied from one template that the process makes once.
namespace testprostredi {

// Call once in main(), after the QApplication exists.
void pripravProces();

// A fresh temporary folder for one test.
std::unique_ptr<QTemporaryDir> novaSlozka();

// A new database file at `cesta`, as the program's own creation makes it (a copy of the
// process's template, so the password hashing of the creation runs once per process).
void vytvorDatabazi(const QString& cesta);

// Opens a database file with the program's key.
std::unique_ptr<kdb::Database> otevri(const QString& cesta);

// How the refusal of a journal this user may not read names its owner `uid`: by the system's
// name of the user, or by the number where the system knows none.
QString vlastnikDeniku(unsigned uid);

// A new database file in a folder of its own, open with the program's key.
struct SouborDatabaze {
    SouborDatabaze();
    std::unique_ptr<QTemporaryDir> slozka;
    QString cesta;
    std::unique_ptr<kdb::Database> db;
};

// Every area's state (and the session) back to the values of a program that has just
// started.
void vycistiStav();

// Back to the state of a program that has just started: every window closed and deleted,
// the state of every area and `relace` reset, the composition root's registrations made again
// on `relace`, the settings of the "Volby" section removed.
void vycisti(Relace& relace);

// Closes every registered window and lets Qt delete them.
void zavriOkna();

} // namespace testprostredi

// The one fixture of the tests: a clean program (testprostredi::vycisti) on a session of its
// own, strict scripted prompts, an MDI area hosting the windows as the main window hosts
// them, and, unless asked otherwise, a fresh database open as the session's database with a
// user logged in.
// Its end closes every window and checks that the test kept to its prompt script.
class Prostredi {
public:
    enum class Databaze { Prihlasena, Zadna };
    explicit Prostredi(Databaze databaze = Databaze::Prihlasena,
                       const QString& uzivatel = QStringLiteral("Administrator"),
                       const QString& heslo = QStringLiteral("a"));
    ~Prostredi();
    Prostredi(const Prostredi&) = delete;
    Prostredi& operator=(const Prostredi&) = delete;

    Relace relace; // the windows' session; made first, so that it goes last
    ScriptedPrompts p;
    QMdiArea mdi;

    kdb::Database& db();
    QString cesta() const { return m_cesta; }
    QTemporaryDir& slozka() { return *m_slozka; }

    // Rows written straight into the tables, as another copy of the program would.
    void skupina(const QString& nazev, const QString& prava);
    void uzivatel(const QString& jmeno, const QString& skupina, const QString& heslo = QStringLiteral("x"));

private:
    std::unique_ptr<QTemporaryDir> m_slozka;
    QString m_cesta;
    QWidget* m_vlastnikPopupu = nullptr;
};

// Runs the Qt Test classes given; with a class name as the first argument only that one
// (CTest runs each class as its own test). The exit code counts the failing classes.
namespace testprostredi {
class Spousteni {
public:
    Spousteni(int& argc, char** argv);
    void spust(QObject& test);
    int vysledek() const { return m_selhani; }

private:
    QString m_trida;
    QStringList m_argumenty;
    // The signal dispositions before the first class: each class's run of Qt Test leaves its
    // crash handler installed, and the next run would take it for the one to hand a signal
    // back to, re-raising a fatal signal into itself without end.
    std::array<struct sigaction, NSIG> m_signaly{};
    int m_selhani = 0;
    bool m_nalezena = false;
    friend int konec(const Spousteni&);
};
int konec(const Spousteni& s);
} // namespace testprostredi

#define KALVEM_TEST_MAIN(...)                                                 \
    int main(int argc, char** argv)                                           \
    {                                                                         \
        QApplication app(argc, argv);                                         \
        testprostredi::pripravProces();                                       \
        testprostredi::Spousteni spousteni(argc, argv);                       \
        auto spust = [&](QObject&& t) { spousteni.spust(t); };                \
        (void)spust;                                                          \
        __VA_ARGS__                                                           \
        return testprostredi::konec(spousteni);                               \
    }
