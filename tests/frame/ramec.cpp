#include "ramec.h"

#include "support/scriptedprompts.h"
#include "support/testprostredi.h"

#include "core/nastaveni.h"
#include "frame/relace.h"
#include "frame/ui/mdikalvem.h"
#include "frame/ui/start.h"
#include "ui/okna.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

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

void krok(const QString& k)
{
    const QString co = k.section(QLatin1Char(':'), 0, 0);
    const QString kde = k.section(QLatin1Char(':'), 1);
    if (co == QLatin1String("menu") || co == QLatin1String("popup")) {
        QAction* a = ramec::polozka(kde);
        QVERIFY2(a, qPrintable(k));
        QVERIFY2(a->isEnabled(), qPrintable(k));
        a->trigger();
    } else {
        QWidget* okno = okna::instance(kde.section(QLatin1Char('/'), 0, 0));
        QVERIFY2(okno, qPrintable(k));
        auto* b = okno->findChild<QAbstractButton*>(kde.section(QLatin1Char('/'), 1));
        QVERIFY2(b && b->isEnabled(), qPrintable(k));
        b->click();
    }
}

trpelivost::Marne poKonciRelace()
{
    struct Tiky {
        QObject prijemce; // the connection to the refresh's timer goes with it
        int pocet = 0;
    };
    auto tiky = std::make_shared<Tiky>();
    if (MDIKalvem* w = MDIKalvem::instance()) {
        if (auto* tmrPrava = w->findChild<QTimer*>(QStringLiteral("tmrPrava")))
            QObject::connect(tmrPrava, &QTimer::timeout, &tiky->prijemce, [t = tiky.get()] { ++t->pocet; });
    }
    return trpelivost::po([tiky] { return !relace().Prihlasen || tiky->pocet >= 2; });
}

} // namespace ramec
