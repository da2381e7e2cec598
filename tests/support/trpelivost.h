#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

// How long a test waits at most for what the event loop brings. What takes milliseconds
// alone can take seconds on one busy core under the sanitizers, so Qt's 5 s would fail a
// run that is only slow. A wait goes through CEKEJ_VERIFY, CEKEJ_COMPARE or CEKEJ_ZPRAVY
// (below), which wait this long once and end as soon as the awaited thing can no longer
// come, so that a failing check reports within seconds; a failing QTRY_*_WITH_TIMEOUT waits
// its timeout three times over before it reports.
constexpr int TRPELIVOST_MS = 120000;

namespace trpelivost {

// Says that the awaited thing will not come any more: the wait ends, and the check after
// it reports what it sees.
using Marne = std::function<bool()>;

// Rounds of the event loop that klid() runs: the depth of a chain of queued calls, deferred
// deletions and window-system events that one step of a test sets off.
constexpr int KOL = 10;

// Once every event posted so far has run, and those that these post in turn, KOL rounds
// deep, with the deferred deletions and the window system's events: what the event loop
// alone still brings has come. Counted in passes of the loop, not in time, so a busy machine
// only takes longer. Not for timers, other threads or processes: see poCase, poSignalu.
inline Marne klid()
{
    struct Stav {
        int behu = 0;   // markers run
        int videno = 0; // markers run at the last look
        int kol = 0;    // passes of the loop in which a marker ran
    };
    auto stav = std::make_shared<Stav>();
    // A marker posted behind everything posted so far; once it runs, it posts the next.
    struct Znacka {
        static void posli(std::weak_ptr<Stav> slaby)
        {
            QMetaObject::invokeMethod(
                qApp,
                [slaby] {
                    if (auto s = slaby.lock(); s && s->kol < KOL) {
                        ++s->behu;
                        posli(slaby);
                    }
                },
                Qt::QueuedConnection);
        }
    };
    Znacka::posli(stav);
    // Looked at once a pass of the loop (QTest::qWaitFor): a pass counts once, however
    // many markers ran in it.
    return [stav] {
        if (stav->behu > stav->videno) {
            stav->videno = stav->behu;
            ++stav->kol;
        }
        return stav->kol >= KOL;
    };
}

// Once `udalost` holds, and what the event loop brings after it has come (klid()).
inline Marne po(std::function<bool()> udalost)
{
    auto potom = std::make_shared<Marne>();
    return [udalost = std::move(udalost), potom] {
        if (!*potom && udalost())
            *potom = klid();
        return *potom && (*potom)();
    };
}

// Once `ms` have passed from now: the timers due by then have fired, and what they set off
// has come.
inline Marne poCase(int ms)
{
    QElapsedTimer cas;
    cas.start();
    return po([cas, ms] { return cas.hasExpired(ms); });
}

// Once `spy` has caught its signal, and what the signal set off has come.
inline Marne poSignalu(const QSignalSpy& spy)
{
    return po([&spy] { return !spy.isEmpty(); });
}

// Nothing tells that the awaited thing will not come (another process, the file system's
// notices): only TRPELIVOST_MS ends the wait.
inline bool nikdy()
{
    return false;
}

// Once `p` (the scripted prompts) has shown `n` messages, and what the last one set off has
// come.
template <class P>
Marne zprav(const P& p, qsizetype n)
{
    return po([&p, n] { return p.zpravy.size() >= n; });
}

// Once `p` has shown as many messages as `ocekavane` holds, or one that is not the one
// expected at its place, or `marne` says that the rest will not come: the messages read no
// text, so none counts as seen here.
template <class P>
Marne zpravy(const P& p, const QStringList& ocekavane, Marne marne)
{
    return [&p, ocekavane, marne = std::move(marne)] {
        for (qsizetype i = 0; i < p.zpravy.size() && i < ocekavane.size(); ++i)
            if (p.zpravy[i].text != ocekavane.at(i))
                return true;
        return p.zpravy.size() >= ocekavane.size() || marne();
    };
}

// Once either says so. Both are asked at every look, so that each counts its passes of the
// loop from the start of the wait.
inline Marne nebo(Marne a, Marne b)
{
    return [a = std::move(a), b = std::move(b)] {
        const bool prvni = a();
        const bool druhy = b();
        return prvni || druhy;
    };
}

// The texts shown and those expected, whole and one a line, for a comparison of messages
// that failed (QCOMPARE cuts long texts short).
inline QString rozdilZprav(const QStringList& videne, const QStringList& ocekavane)
{
    return QStringLiteral("messages shown:\n  ") + videne.join(QStringLiteral("\n  ")) +
           QStringLiteral("\nmessages expected:\n  ") + ocekavane.join(QStringLiteral("\n  "));
}

// Runs the event loop until `hotovo` holds, `marne` says it never will or the test has
// failed already; at most TRPELIVOST_MS, once.
template <class H>
void cekej(H&& hotovo, const Marne& marne)
{
    (void)QTest::qWaitFor([&] { return QTest::currentTestFailed() || hotovo() || marne(); }, TRPELIVOST_MS);
}

} // namespace trpelivost

// Waits for `expr` until `marne` (a trpelivost::Marne) says it will not come, then checks it.
#define CEKEJ_VERIFY(expr, marne)                                                                                      \
    do {                                                                                                               \
        trpelivost::cekej([&] { return bool(expr); }, marne);                                                         \
        QVERIFY(expr);                                                                                                 \
    } while (false)

#define CEKEJ_COMPARE(expr, expected, marne)                                                                           \
    do {                                                                                                               \
        trpelivost::cekej([&] { return (expr) == (expected); }, marne);                                               \
        QCOMPARE(expr, expected);                                                                                      \
    } while (false)

// Waits for something that must not come: until `marne` says it would have come by now, or
// it comes. A slow machine only lets such a check pass where a fast one would catch the
// fault, never fails it. `marne` is the event after which it would have come: klid() for what
// the event loop brings, poCase() past the due time of the timer that would bring it.
#define CEKEJ_NEPRIJDE(expr, marne)                                                                                    \
    do {                                                                                                               \
        trpelivost::cekej([&] { return bool(expr); }, marne);                                                         \
        QVERIFY(!(expr));                                                                                              \
    } while (false)

// Waits until the scripted prompts `p` have shown the messages `ocekavane` or one that differs,
// or `marne` says that those still missing will not come (what brings them is over: the end of
// the session, the timer that would show them), then compares their texts: a wrong or
// missing message fails within seconds, naming the messages shown in full.
#define CEKEJ_ZPRAVY(p, ocekavane, marne)                                                                              \
    do {                                                                                                               \
        const QStringList cekej_ocekavane_ = (ocekavane);                                                              \
        trpelivost::cekej([] { return false; }, trpelivost::zpravy(p, cekej_ocekavane_, marne));                       \
        const QStringList cekej_videne_ = (p).texty();                                                                 \
        QVERIFY2(cekej_videne_ == cekej_ocekavane_, qPrintable(trpelivost::rozdilZprav(cekej_videne_, cekej_ocekavane_))); \
    } while (false)
