#pragma once

#include "support/scriptedprompts.h"

#include <QCursor>
#include <QGuiApplication>
#include <QList>

namespace ukazatel {

constexpr int ZADNY = -1; // no override cursor

// The override cursor's shape now, or ZADNY.
inline int ted()
{
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? int(c->shape()) : ZADNY;
}

} // namespace ukazatel

// Scripted prompts that also note the pointer each message and modal dialog shows over:
// no message may show under a command's hourglass.
class PromptySUkazatelem : public ScriptedPrompts {
public:
    QList<int> ukazatele;
    int modalne(QDialog& dialog) override
    {
        ukazatele << ukazatel::ted();
        return ScriptedPrompts::modalne(dialog);
    }

protected:
    Volba ukazZpravu(const Zprava& z) override
    {
        ukazatele << ukazatel::ted();
        return ScriptedPrompts::ukazZpravu(z);
    }
};
