#include "support/scriptedprompts.h"

#include <QAction>
#include <QDialog>
#include <QPointer>
#include <QMenu>
#include <QTest>

ScriptedPrompts::ScriptedPrompts()
    : m_predchozi(Prompts::nastav(this))
{
}

ScriptedPrompts::~ScriptedPrompts()
{
    overeno();
    Prompts::nastav(m_predchozi);
}

QStringList ScriptedPrompts::poruseni() const
{
    QStringList p = chyby;
    for (const QString& t : zpravy.nevidene())
        p << QStringLiteral("unexpected message: ") + t;
    for (Volba v : odpovedi)
        p << QStringLiteral("unused answer: %1").arg(int(v));
    for (const QString& s : soubory)
        p << QStringLiteral("unused file name: ") + s;
    if (!dialogy.empty())
        p << QStringLiteral("unused dialog drivers: %1").arg(dialogy.size());
    for (const QString& v : popupVolby)
        p << QStringLiteral("unused popup choice: ") + v;
    return p;
}

void ScriptedPrompts::overeno()
{
    if (m_overeno)
        return;
    m_overeno = true;
    const QStringList p = poruseni();
    // A test that failed already has its reason; a second one would only hide it.
    if (!p.isEmpty() && QTest::currentTestFunction() && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(p.join(QLatin1Char('\n'))), __FILE__, __LINE__);
}

QStringList ScriptedPrompts::texty() const
{
    return zpravy.texty();
}

void ScriptedPrompts::vymaz()
{
    zpravy.clear();
    souboroveDialogy.clear();
    modalniDialogy.clear();
    popupPovolene.clear();
    chyby.clear();
}

Prompts::Volba ScriptedPrompts::ukazZpravu(const Zprava& z)
{
    zpravy.pridej(z);
    if (z.tlacitka == Tlacitka::Ok)
        return Volba::Ok;
    if (odpovedi.empty()) {
        chyby << QStringLiteral("unanswered question: ") + z.text;
        return z.tlacitka == Tlacitka::OkZrusit ? Volba::Zrusit : Volba::Ne;
    }
    Volba v = odpovedi.front();
    odpovedi.pop_front();
    return v;
}

QString ScriptedPrompts::dalsiSoubor(const QString& co)
{
    if (soubory.empty()) {
        chyby << QStringLiteral("unanswered ") + co;
        return QString();
    }
    QString s = soubory.front();
    soubory.pop_front();
    return s;
}

QString ScriptedPrompts::ukazUlozeni(const SouborovyDialog& d)
{
    souboroveDialogy << d;
    return dalsiSoubor(QStringLiteral("save dialog"));
}

QString ScriptedPrompts::ukazOtevreni(const SouborovyDialog& d)
{
    souboroveDialogy << d;
    return dalsiSoubor(QStringLiteral("open dialog"));
}

QString ScriptedPrompts::vybratSlozku(const QString& titulek, const QString& slozka)
{
    souboroveDialogy << SouborovyDialog{titulek, slozka, QString(), false};
    return dalsiSoubor(QStringLiteral("folder dialog"));
}

int ScriptedPrompts::modalne(QDialog& dialog)
{
    modalniDialogy << dialog.objectName();
    if (dialogy.empty()) {
        chyby << QStringLiteral("unanswered dialog: ") + dialog.objectName();
        return QDialog::Rejected;
    }
    auto f = std::move(dialogy.front());
    dialogy.pop_front();
    // The script may close the dialog's owner, which deletes the dialog; then, as
    // QDialog::exec, the answer is Rejected.
    const QPointer<QDialog> otevreny(&dialog);
    dialog.show();
    const int r = f(dialog);
    if (!otevreny)
        return QDialog::Rejected;
    dialog.hide();
    return r;
}

QAction* ScriptedPrompts::popup(QMenu& menu, const QPoint&)
{
    QStringList povolene;
    for (QAction* a : menu.actions()) {
        if (!a->isSeparator() && a->isEnabled() && a->isVisible())
            povolene << a->objectName();
    }
    popupPovolene << povolene;
    if (popupVolby.empty())
        return nullptr;
    QString volba = popupVolby.front();
    popupVolby.pop_front();
    QAction* a = menu.findChild<QAction*>(volba);
    if (!a || !a->isEnabled() || !a->isVisible())
        return nullptr;
    a->trigger();
    return a;
}
