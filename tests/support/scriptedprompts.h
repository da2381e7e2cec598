#pragma once

#include "support/zaznamy.h"
#include "ui/prompts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

using Zpravy = Zaznamy<Prompts::Zprava>;

// Prompts for tests: records every message and dialog, answers from queues. It is strict:
// a question, file dialog or modal dialog without a queued answer, an answer left unused
// and a message whose text the test never read each fail the test (see overeno() and Zaznamy).
class ScriptedPrompts : public Prompts {
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;

    // Queues
    std::deque<Volba> odpovedi;
    std::deque<QString> soubory;                         // file and folder dialogs; "" = cancel
    std::deque<std::function<int(QDialog&)>> dialogy;    // modal dialogs: drive the dialog, return its result
    std::deque<QString> popupVolby;                      // objectName of the item to choose; "" = close

    // Records
    Zpravy zpravy;
    QList<SouborovyDialog> souboroveDialogy;
    QStringList modalniDialogy;                          // objectNames of dialogs shown modally
    QList<QStringList> popupPovolene;                    // enabled and shown item names at each popup
    QStringList chyby;                                   // prompts without an answer

    // Texts of all messages so far, each then counted as expected.
    QStringList texty() const;
    void vymaz();

    // What went wrong with the script so far: unanswered prompts, unused answers and
    // messages whose text nobody read. Empty when the test kept to its script.
    QStringList poruseni() const;
    // Fails the running test when the script was not kept; the destructor calls it, so
    // every test that installs these prompts is checked.
    void overeno();

    QString vybratSlozku(const QString& titulek, const QString& slozka) override;
    int modalne(QDialog& dialog) override;
    QAction* popup(QMenu& menu, const QPoint& kde) override;

protected:
    Volba ukazZpravu(const Zprava& z) override;
    // Record each dialog as it is shown, with the start the dialog settled.
    QString ukazUlozeni(const SouborovyDialog& d) override;
    QString ukazOtevreni(const SouborovyDialog& d) override;

private:
    QString dalsiSoubor(const QString& co);
    bool m_overeno = false;
    Prompts* m_predchozi; // prompts of an enclosing fixture, back in force when these go
};
