#include "support/skriptkomunikace.h"

#include "db/database.h"
#include "db/sqlite.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

SkriptKomunikace::~SkriptKomunikace()
{
    overeno();
}

void SkriptKomunikace::zaznamenej(const ZpravaKomunikace& z)
{
    zpravy.pridej(z);
    if (kontrola) {
        const QString chyba = kontrola(z);
        if (!chyba.isEmpty())
            chyby << chyba;
    }
}

void SkriptKomunikace::zprava(const QString& text, const QString& titulek, Ikona ikona)
{
    zaznamenej({text, titulek, ikona, false});
}

bool SkriptKomunikace::otazka(const QString& text, const QString& titulek, Ikona ikona)
{
    zaznamenej({text, titulek, ikona, true});
    if (odpovedi.empty()) {
        chyby << QStringLiteral("unanswered question: ") + text;
        return false;
    }
    const bool a = odpovedi.front();
    odpovedi.pop_front();
    return a;
}

QStringList SkriptKomunikace::texty() const
{
    return zpravy.texty();
}

QStringList SkriptKomunikace::hlaseni() const
{
    return zpravy.vyber([](const ZpravaKomunikace& z) { return !z.otazka; });
}

QStringList SkriptKomunikace::otazky() const
{
    return zpravy.vyber([](const ZpravaKomunikace& z) { return z.otazka; });
}

void SkriptKomunikace::vymaz()
{
    zpravy.clear();
    chyby.clear();
}

QStringList SkriptKomunikace::poruseni() const
{
    QStringList p = chyby;
    for (const QString& t : zpravy.nevidene())
        p << QStringLiteral("unexpected message: ") + t;
    for (bool a : odpovedi)
        p << QStringLiteral("unused answer: ") + (a ? QStringLiteral("yes") : QStringLiteral("no"));
    return p;
}

void SkriptKomunikace::overeno()
{
    if (m_overeno)
        return;
    m_overeno = true;
    const QStringList p = poruseni();
    if (p.isEmpty())
        return;
    // Only the test's own thread can fail it; elsewhere a broken script must not pass.
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        qFatal("%s", qPrintable(p.join(QLatin1Char('\n'))));
    // A test that failed already has its reason; a second one would only hide it.
    if (QTest::currentTestFunction() && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(p.join(QLatin1Char('\n'))), __FILE__, __LINE__);
}

bool SkriptKomunikace::dodrzeno()
{
    m_overeno = true;
    const QStringList p = poruseni();
    if (!p.isEmpty())
        qWarning("%s", qPrintable(p.join(QLatin1Char('\n'))));
    return p.isEmpty();
}

SkriptKomunikace::Kontrola mimoTransakci(const kdb::Database& db)
{
    return [&db](const ZpravaKomunikace& z) {
        return sqlite3_get_autocommit(db.handle()) ? QString() : QStringLiteral("message inside a transaction: ") + z.text;
    };
}
