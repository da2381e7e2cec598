#include "support/testprostredi.h"

#include "admin/stav.h"
#include "catalogues/stav.h"
#include "core/heslo.h"
#include "core/nastaveni.h"
#include "db/database.h"
#include "db/ochrana/vytvoreni.h"
#include "evaluation/stav.h"
#include "export/stav.h"
#include "frame/proces.h"
#include "frame/relace.h"
#include "register/stav.h"
#include "regulations/stav.h"
#include "risk/stav.h"
#include "slozeni.h"
#include "ui/klavesnice.h"
#include "ui/uvolneniklavesy.h"
#include "ui/okna.h"
#include "ui/popupy.h"
#include "ui/preklad.h"
#include "ui/vzhled.h"
#include "workplaces/stav.h"

#include <QAbstractItemModelTester>
#include <pwd.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QFileSystemModel>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>

namespace testprostredi {

namespace {

// Every item model of the program that a test shows gets a QAbstractItemModelTester, which
// fails the test on the first signal or answer that breaks the model contract. Qt's own
// models (those of the item widgets, the file system model) are left to Qt.
class HlidacModelu : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            if (auto* view = qobject_cast<QAbstractItemView*>(o))
                hlidej(view->model());
        }
        return false;
    }

private:
    static void hlidej(QAbstractItemModel* model)
    {
        QObject* vlastnik = model ? model->parent() : nullptr;
        if (!model || model->property("kalvemTester").toBool() || qobject_cast<QListWidget*>(vlastnik)
            || qobject_cast<QTableWidget*>(vlastnik) || qobject_cast<QTreeWidget*>(vlastnik)
            || qobject_cast<QFileSystemModel*>(model))
            return;
        model->setProperty("kalvemTester", true);
        new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
    }
};

QString sablona()
{
    static QTemporaryDir slozka;
    static QString cesta;
    if (cesta.isEmpty()) {
        cesta = slozka.filePath(QStringLiteral("sablona.mdb"));
        kdb::vytvorDatabazi(cesta, nastaveni::hesloDatabaze(), kdb::hesloNovehoSpravce());
    }
    return cesta;
}

} // namespace

void pripravProces()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Kalvem"));
    QCoreApplication::setApplicationName(QStringLiteral("Kalvem"));
    static QTemporaryDir nastaveni;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nastaveni.path());
    // As the program starts.
    nastavProces();
    nactiCeskePrekladyQt();
    vzhled::nastav(*qApp);
    nastavKlavesnici(*qApp);
    // The tests send the window system's repeats themselves, a release and its press at once:
    // a release waits only for the events posted before it, and a test waits for those.
    nastavCekaniNaOpakovani(0);
    static HlidacModelu hlidac;
    qApp->installEventFilter(&hlidac);
}

std::unique_ptr<QTemporaryDir> novaSlozka()
{
    auto d = std::make_unique<QTemporaryDir>();
    if (!d->isValid())
        qFatal("cannot create a temporary folder");
    return d;
}

void vytvorDatabazi(const QString& cesta)
{
    QFile::remove(cesta);
    if (!QFile::copy(sablona(), cesta))
        qFatal("cannot copy the template database");
    QFile::setPermissions(cesta, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}

std::unique_ptr<kdb::Database> otevri(const QString& cesta)
{
    return kdb::Database::open(cesta, nastaveni::hesloDatabaze());
}

SouborDatabaze::SouborDatabaze()
    : slozka(novaSlozka())
    , cesta(slozka->filePath(QStringLiteral("kalvem.mdb")))
{
    vytvorDatabazi(cesta);
    db = otevri(cesta);
}

void zavriOkna()
{
    okna::proKazde([](QWidget* w) { w->close(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString vlastnikDeniku(unsigned uid)
{
    if (const passwd* pw = ::getpwuid(uid))
        return QStringLiteral(" (uživatel systému '%1')").arg(QString::fromLocal8Bit(pw->pw_name));
    return QStringLiteral(" (uživatel systému číslo %1)").arg(uid);
}

void vycistiStav()
{
    stavSpravy() = StavSpravy{};
    stavCiselniku() = StavCiselniku{};
    stavPracovist() = StavPracovist{};
    stavHodnoceni() = StavHodnoceni{};
    stavRizika() = StavRizika{};
    stavPrehledu() = StavPrehledu{};
    stavPredpisu() = StavPredpisu{};
    stavExportu() = StavExportu{};
}

void vycisti(Relace& relace)
{
    zavriOkna();
    vycistiStav();
    relace = Relace{};
    sestavProgram(relace);
    auto s = nastaveni::otevri();
    s->remove(QStringLiteral("Volby"));
    s->sync();
}

Spousteni::Spousteni(int& argc, char** argv)
{
    for (int i = 0; i < argc; ++i)
        m_argumenty << QString::fromLocal8Bit(argv[i]);
    if (m_argumenty.size() > 1 && !m_argumenty[1].startsWith(QLatin1Char('-'))) {
        m_trida = m_argumenty[1];
        m_argumenty.removeAt(1);
    }
    for (int s = 1; s < NSIG; ++s)
        ::sigaction(s, nullptr, &m_signaly[s]);
}

void Spousteni::spust(QObject& test)
{
    if (!m_trida.isEmpty() && m_trida != QLatin1String(test.metaObject()->className()))
        return;
    m_nalezena = true;
    m_selhani += QTest::qExec(&test, m_argumenty) != 0;
    for (int s = 1; s < NSIG; ++s) {
        if (s != SIGKILL && s != SIGSTOP)
            ::sigaction(s, &m_signaly[s], nullptr);
    }
}

int konec(const Spousteni& s)
{
    if (!s.m_trida.isEmpty() && !s.m_nalezena) {
        std::fprintf(stderr, "no test class %s\n", qPrintable(s.m_trida));
        return 1;
    }
    return s.m_selhani;
}

} // namespace testprostredi

Prostredi::Prostredi(Databaze databaze, const QString& uzivatel, const QString& heslo)
{
    testprostredi::vycisti(relace);
    mdi.resize(1200, 900);
    mdi.show();
    okna::hostujV(&mdi);
    m_vlastnikPopupu = new QWidget(&mdi);
    popupy::vytvorPopupy(m_vlastnikPopupu);
    if (databaze == Databaze::Zadna)
        return;
    m_slozka = testprostredi::novaSlozka();
    m_cesta = m_slozka->filePath(QStringLiteral("test.mdb"));
    testprostredi::vytvorDatabazi(m_cesta);
    relace.dbHlavni = testprostredi::otevri(m_cesta);
    relace.CestaDatabaze = m_cesta;
    relace.PrihlasenyUzivatel = uzivatel;
    relace.HesloUzivatele = heslo;
    relace.Prihlasen = true;
}

Prostredi::~Prostredi()
{
    testprostredi::zavriOkna();
    okna::nastavHostitele({});
    testprostredi::vycistiStav();
    relace = Relace{};
}

kdb::Database& Prostredi::db()
{
    return *relace.dbHlavni;
}

void Prostredi::skupina(const QString& nazev, const QString& prava)
{
    db().execute(QStringLiteral("INSERT INTO skupiny (skupina, prava) VALUES (?, ?)"), nazev, prava);
}

void Prostredi::uzivatel(const QString& jmeno, const QString& skupina, const QString& heslo)
{
    db().execute(QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES (?, ?, ?)"), jmeno,
                 heslo::zahesuj(heslo), skupina);
}
