#include "tst_spravaprostredi.h"

#include "support/testprostredi.h"

#include "app/kalvem1.h"
#include "app/okna.h"
#include "app/registrace_spravy.h"
#include "db/database.h"
#include "db/heslo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QWidget>

Prihlaseni::Prihlaseni(const QString& uzivatel, const QString& heslo)
    : m_slozka(testprostredi::novaSlozka())
{
    zavriOkna();
    modul() = Kalvem1{};
    const QString cesta = m_slozka->filePath(QStringLiteral("test.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    Kalvem1& s = modul();
    s.dbHlavni = testprostredi::otevri(cesta);
    s.CestaDatabaze = cesta;
    s.PrihlasenyUzivatel = uzivatel;
    s.HesloUzivatele = heslo;
    s.Prihlasen = true;
    okna::zrusRegistrace();
    registrujOknaSpravy();
}

Prihlaseni::~Prihlaseni()
{
    zavriOkna();
    modul() = Kalvem1{};
}

kdb::Database& Prihlaseni::db()
{
    return *modul().dbHlavni;
}

void Prihlaseni::skupina(const QString& nazev, const QString& prava)
{
    db().execute(QStringLiteral("INSERT INTO skupiny (skupina, prava) VALUES (?, ?)"), nazev, prava);
}

void Prihlaseni::uzivatel(const QString& jmeno, const QString& skupina, const QString& heslo)
{
    db().execute(QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES (?, ?, ?)"), jmeno,
                 kdb::zahesuj(heslo), skupina);
}

void zavriOkna()
{
    okna::proKazde([](QWidget* w) { w->close(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString pravaEditoru(std::initializer_list<int> udelene)
{
    // Built by hand from the layout: digit of 1, 8 blanks, 10-12, 7 blanks, 20-24, 15 blanks, 40-48.
    auto cislice = [&](int od, int po) {
        QString t;
        for (int p = od; p <= po; ++p)
            t += std::find(udelene.begin(), udelene.end(), p) != udelene.end() ? QLatin1Char('1') : QLatin1Char('0');
        return t;
    };
    return cislice(1, 1) + QString(8, QLatin1Char(' ')) + cislice(10, 12) + QString(7, QLatin1Char(' '))
        + cislice(20, 24) + QString(15, QLatin1Char(' ')) + cislice(40, 48);
}

QStringList polozky(QListWidget* seznam)
{
    QStringList p;
    for (int i = 0; i < seznam->count(); ++i)
        p << seznam->item(i)->text();
    return p;
}
