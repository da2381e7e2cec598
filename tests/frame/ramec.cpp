#include "ramec.h"

#include "support/scriptedprompts.h"
#include "support/testprostredi.h"

#include "core/nastaveni.h"
#include "frame/relace.h"
#include "frame/ui/mdikalvem.h"
#include "frame/ui/start.h"
#include "ui/okna.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace ramec {

void zavriHlavniOkno()
{
    if (MDIKalvem* w = MDIKalvem::instance())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Relace& relace()
{
    static Relace r;
    return r;
}

void vycisti()
{
    zavriHlavniOkno();
    testprostredi::vycisti(relace());
}

QString pripravDatabazi(const QTemporaryDir& slozka)
{
    const QString cesta = slozka.filePath(QStringLiteral("kalvem.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    nastaveni::zapis(QStringLiteral("databaze"), cesta);
    return cesta;
}

MDIKalvem* spust()
{
    Main(relace());
    return MDIKalvem::instance();
}

void zadejPrihlaseni(ScriptedPrompts& p, const QString& jmeno, const QString& heslo)
{
    p.dialogy.push_back([jmeno, heslo](QDialog& d) {
        auto* txtUserName = d.findChild<QLineEdit*>(QStringLiteral("txtUserName"));
        auto* txtPassword = d.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        if (jmeno.isNull()) {
            d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            return d.result();
        }
        txtUserName->clear();
        QTest::keyClicks(txtUserName, jmeno);
        QTest::keyClicks(txtPassword, heslo);
        d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        return d.result();
    });
}

void zrusPrihlaseni(ScriptedPrompts& p)
{
    zadejPrihlaseni(p, QString(), QString());
}

MDIKalvem* spustAPrihlas(ScriptedPrompts& p)
{
    MDIKalvem* w = spust();
    zadejPrihlaseni(p, QStringLiteral("Administrator"), QStringLiteral("a"));
    w->MDIForm_Activate();
    return w;
}

QAction* polozka(const QString& nazev)
{
    MDIKalvem* w = MDIKalvem::instance();
    return w ? w->findChild<QAction*>(nazev) : nullptr;
}

} // namespace ramec
