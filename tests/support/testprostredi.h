#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kdb {
class Database;
}

// What every test process needs: settings isolated in a temporary folder, and helpers
// for temporary database files.
namespace testprostredi {

// Call once in main(), after the QApplication exists.
void pripravProces();

// A fresh temporary folder for one test.
std::unique_ptr<QTemporaryDir> novaSlozka();

// A new database file made by the program's own creation, at `cesta`.
void vytvorDatabazi(const QString& cesta);

// Opens a database file with the program's key.
std::unique_ptr<kdb::Database> otevri(const QString& cesta);

} // namespace testprostredi

// Runs each Qt Test class given; the exit code counts the failing classes.
#define KALVEM_TEST_MAIN(...)                                                 \
    int main(int argc, char** argv)                                           \
    {                                                                         \
        QApplication app(argc, argv);                                         \
        testprostredi::pripravProces();                                       \
        int selhani = 0;                                                      \
        auto spust = [&](QObject&& t) { selhani += QTest::qExec(&t, argc, argv) != 0; }; \
        (void)spust;                                                          \
        __VA_ARGS__                                                           \
        return selhani;                                                       \
    }
