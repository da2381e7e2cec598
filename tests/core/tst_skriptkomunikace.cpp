#include "tst_skriptkomunikace.h"

#include "support/skriptkomunikace.h"
#include "support/testprostredi.h"

#include "db/database.h"

#include <QTest>

void TestSkriptKomunikace::zaznamAOdpovedi()
{
    SkriptKomunikace k;
    k.odpovedi = {true, false};
    k.zprava(QStringLiteral("Uloženo"), QStringLiteral("Systém"), Ikona::Informace);
    QCOMPARE(k.otazka(QStringLiteral("Smazat?"), QStringLiteral("Riziko"), Ikona::Otaznik), true);
    QCOMPARE(k.otazka(QStringLiteral("Přepsat?"), QStringLiteral("Soubor"), Ikona::Vykricnik), false);

    QCOMPARE(k.texty(), (QStringList{"Uloženo", "Smazat?", "Přepsat?"}));
    QCOMPARE(k.hlaseni(), QStringList{"Uloženo"});
    QCOMPARE(k.otazky(), (QStringList{"Smazat?", "Přepsat?"}));
    QCOMPARE(k.zpravy[0].titulek, QStringLiteral("Systém"));
    QCOMPARE(k.zpravy[0].ikona, Ikona::Informace);
    QVERIFY(!k.zpravy[0].otazka);
    QCOMPARE(k.zpravy[2].titulek, QStringLiteral("Soubor"));
    QCOMPARE(k.zpravy[2].ikona, Ikona::Vykricnik);
    QVERIFY(k.zpravy[2].otazka);
    QCOMPARE(k.poruseni(), QStringList());
}

void TestSkriptKomunikace::poruseni_data()
{
    QTest::addColumn<QList<bool>>("odpovedi");
    // "?text" a question, "!text" a message; what the test reads: "look" every text, "#i" the
    // text of message i, "count" the number of messages, "titles" every title, "questions" and
    // "messages" the texts of the questions or the plain messages
    QTest::addColumn<QStringList>("prubeh");
    QTest::addColumn<QStringList>("poruseni");
    QTest::addColumn<QList<bool>>("vraceno"); // the questions' answers

    QTest::newRow("kept") << QList<bool>{true} << QStringList{"!a", "?b", "look"} << QStringList{} << QList<bool>{true};
    QTest::newRow("unanswered question, answered no")
        << QList<bool>{} << QStringList{"?Smazat?", "look"} << QStringList{"unanswered question: Smazat?"}
        << QList<bool>{false};
    QTest::newRow("question past the queue")
        << QList<bool>{true} << QStringList{"?a", "?b", "look"} << QStringList{"unanswered question: b"}
        << QList<bool>{true, false};
    QTest::newRow("unused answers") << QList<bool>{true, false} << QStringList{"look"}
                                    << QStringList{"unused answer: yes", "unused answer: no"} << QList<bool>{};
    QTest::newRow("message never looked at")
        << QList<bool>{} << QStringList{"!Uloženo"} << QStringList{"unexpected message: Uloženo"} << QList<bool>{};
    QTest::newRow("message after the last look")
        << QList<bool>{} << QStringList{"!a", "look", "!b"} << QStringList{"unexpected message: b"} << QList<bool>{};
    QTest::newRow("only counted")
        << QList<bool>{} << QStringList{"!a", "!b", "count"} << QStringList{"unexpected message: a", "unexpected message: b"}
        << QList<bool>{};
    QTest::newRow("only the second text read")
        << QList<bool>{} << QStringList{"!a", "!b", "#1"} << QStringList{"unexpected message: a"} << QList<bool>{};
    QTest::newRow("each text read on its own") << QList<bool>{} << QStringList{"!a", "!b", "#1", "#0"} << QStringList{}
                                               << QList<bool>{};
    QTest::newRow("titles read, texts not")
        << QList<bool>{} << QStringList{"!a", "titles"} << QStringList{"unexpected message: a"} << QList<bool>{};
    QTest::newRow("questions read, message not")
        << QList<bool>{true} << QStringList{"!a", "?b", "questions"} << QStringList{"unexpected message: a"}
        << QList<bool>{true};
    QTest::newRow("messages read, question not")
        << QList<bool>{true} << QStringList{"!a", "?b", "messages"} << QStringList{"unexpected message: b"}
        << QList<bool>{true};
}

void TestSkriptKomunikace::poruseni()
{
    QFETCH(QList<bool>, odpovedi);
    QFETCH(QStringList, prubeh);
    QFETCH(QStringList, poruseni);
    QFETCH(QList<bool>, vraceno);
    SkriptKomunikace k;
    k.odpovedi.assign(odpovedi.begin(), odpovedi.end());
    QList<bool> odpovezeno;
    for (const QString& krok : prubeh) {
        if (krok == QLatin1String("look"))
            k.texty();
        else if (krok == QLatin1String("count"))
            QVERIFY(k.zpravy.size() > 0 && !k.zpravy.isEmpty());
        else if (krok == QLatin1String("titles"))
            for (const ZpravaKomunikace& z : k.zpravy)
                QCOMPARE(z.titulek, QStringLiteral("T"));
        else if (krok == QLatin1String("questions"))
            k.otazky();
        else if (krok == QLatin1String("messages"))
            k.hlaseni();
        else if (krok.startsWith(QLatin1Char('#')))
            QCOMPARE(k.zpravy.text(krok.mid(1).toInt()), QString(QChar(u'a' + krok.mid(1).toInt())));
        else if (krok.startsWith(QLatin1Char('?')))
            odpovezeno << k.otazka(krok.mid(1), QStringLiteral("T"), Ikona::Otaznik);
        else
            k.zprava(krok.mid(1), QStringLiteral("T"), Ikona::Informace);
    }
    QCOMPARE(odpovezeno, vraceno);
    QCOMPARE(k.poruseni(), poruseni);
    // Taken as checked, so the script's end does not fail this test.
    QCOMPARE(k.dodrzeno(), poruseni.isEmpty());
}

void TestSkriptKomunikace::koncemSelzeTest()
{
    QEXPECT_FAIL("", "a question without an answer fails the test when the script ends", Continue);
    {
        SkriptKomunikace k;
        k.otazka(QStringLiteral("Smazat?"), QStringLiteral("Riziko"), Ikona::Otaznik);
        k.texty();
    }
    // A kept script says nothing; a failure here would be an unexpected pass of the above.
    QVERIFY(true);
}

void TestSkriptKomunikace::pocetNestaci()
{
    {
        SkriptKomunikace k;
        k.zprava(QStringLiteral("Uloženo"), QStringLiteral("Systém"), Ikona::Informace);
        QCOMPARE(k.zpravy.size(), 1);
        QCOMPARE(k.zpravy[0].titulek, QStringLiteral("Systém"));
        QEXPECT_FAIL("", "a test that only counts the messages names none of them and fails", Continue);
    }
    QVERIFY(true);
}

void TestSkriptKomunikace::mimoTransakci()
{
    testprostredi::SouborDatabaze s;
    SkriptKomunikace k(::mimoTransakci(*s.db));
    k.zprava(QStringLiteral("před"), QString(), Ikona::Informace);
    {
        kdb::Transaction t(*s.db);
        k.zprava(QStringLiteral("během"), QString(), Ikona::Informace);
    }
    k.odpovedi = {true};
    k.otazka(QStringLiteral("po"), QString(), Ikona::Otaznik);
    QCOMPARE(k.texty(), (QStringList{"před", "během", "po"}));
    QCOMPARE(k.chyby, QStringList{"message inside a transaction: během"});
    k.vymaz();
}
