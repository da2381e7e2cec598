#pragma once

#include "core/komunikace.h"
#include "support/zaznamy.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <utility>

namespace kdb {
class Database;
}

// One message or question the store side showed.
struct ZpravaKomunikace {
    QString text;
    QString titulek;
    Ikona ikona = Ikona::Zadna;
    bool otazka = false; // a question with Yes and No
};

// Komunikace for store-side tests, the counterpart of ScriptedPrompts: records every message
// and question, answers the questions from a queue. It is strict: a question without a
// queued answer, an answer left unused and a message whose text the test never read each
// fail the test (see overeno() and Zaznamy).
class SkriptKomunikace : public Komunikace {
public:
    using Kontrola = std::function<QString(const ZpravaKomunikace&)>;

    SkriptKomunikace() = default;
    explicit SkriptKomunikace(Kontrola k) : kontrola(std::move(k)) {}
    SkriptKomunikace(const SkriptKomunikace&) = delete;
    SkriptKomunikace& operator=(const SkriptKomunikace&) = delete;
    ~SkriptKomunikace() override;

    // Queue: the answers to the questions in turn, true for Yes.
    std::deque<bool> odpovedi;
    // Runs on each message and question as it comes; a text it returns is a fault of the
    // program that fails the test (e.g. a message shown while a transaction is open).
    Kontrola kontrola;

    // Records
    Zaznamy<ZpravaKomunikace> zpravy;
    QStringList chyby; // unanswered questions and what `kontrola` found

    // Texts of all messages and questions so far, of the plain messages only, of the
    // questions only; the messages returned count as expected.
    QStringList texty() const;
    QStringList hlaseni() const;
    QStringList otazky() const;
    void vymaz();

    // What went wrong with the script so far: unanswered questions, faults `kontrola` found,
    // unused answers and messages whose text nobody read. Empty when the test kept to its script.
    QStringList poruseni() const;
    // Fails the running test when the script was not kept; the destructor calls it, so
    // every test that hands this to the store side is checked.
    void overeno();
    // For a recorder on a thread of its own, where a test cannot fail: whether the script
    // was kept (the violations go to the log); the recorder counts as checked.
    bool dodrzeno();

    void zprava(const QString& text, const QString& titulek, Ikona ikona) override;
    bool otazka(const QString& text, const QString& titulek, Ikona ikona) override;

private:
    void zaznamenej(const ZpravaKomunikace& z);
    bool m_overeno = false;
};

// A check for SkriptKomunikace::kontrola: no message while a transaction is open on `db`.
// A message waits for the user, and an open transaction meanwhile keeps other copies of
// the program from writing.
SkriptKomunikace::Kontrola mimoTransakci(const kdb::Database& db);
