#pragma once

#include "app/prompts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

// Prompts for tests: records every message and dialog, answers from queues.
// A message with only an OK button never takes an answer from the queue; a question that
// finds the queue empty is recorded in `chyby` and answered with No/Cancel.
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
    QList<Zprava> zpravy;
    QList<SouborovyDialog> souboroveDialogy;
    QStringList modalniDialogy;                          // objectNames of dialogs shown modally
    QList<QStringList> popupPovolene;                    // enabled item names at each popup
    QStringList chyby;                                   // unexpected prompts

    // Texts of all messages so far.
    QStringList texty() const;
    void vymaz();

    QString ulozitSoubor(const SouborovyDialog& d) override;
    QString otevritSoubor(const SouborovyDialog& d) override;
    QString vybratSlozku(const QString& titulek, const QString& slozka) override;
    int modalne(QDialog& dialog) override;
    QAction* popup(QMenu& menu, const QPoint& kde) override;

protected:
    Volba ukazZpravu(const Zprava& z) override;

private:
    QString dalsiSoubor(const QString& co);
};
