#include "export/ui/behexportu.h"

#include "db/database.h"
#include "db/ochrana/zpravy.h"
#include "export/sesit.h"
#include "export/stav.h"
#include "export/ui/frmanimcopy.h"
#include "ui/chybacteni.h"
#include "ui/presypaci.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QProgressBar>

#include <new>

namespace {
bool g_bezi = false;

// Keeps the user's input from the program while it lives, but from a modal window (a message
// that comes up meanwhile), which the window system keeps every other window from anyway.
class BezVstupu : public QObject {
public:
    BezVstupu() { qApp->installEventFilter(this); }
    ~BezVstupu() override { qApp->removeEventFilter(this); }
    BezVstupu(const BezVstupu&) = delete;
    BezVstupu& operator=(const BezVstupu&) = delete;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return !QApplication::activeModalWidget();
        default:
            return false;
        }
    }
};
} // namespace

OznameniBehu& OznameniBehu::instance()
{
    static OznameniBehu o;
    return o;
}

BehExportu::BehExportu(std::function<void()> uvolni)
    : m_uvolni(std::move(uvolni))
{
    m_prace.emplace();
    g_bezi = true;
    emit OznameniBehu::instance().zmena(true);
}

BehExportu::~BehExportu() { konec(); }

void BehExportu::konec()
{
    if (m_konec)
        return;
    m_konec = true;
    if (anim) {
        anim->ukonci();
        anim = nullptr;
    }
    g_bezi = false;
    if (m_uvolni)
        m_uvolni();
    emit OznameniBehu::instance().zmena(false);
    // Last: the window that started the export gets the keyboard back with its buttons.
    m_prace.reset();
}

bool BehExportu::bezi() { return g_bezi; }

exportrizik::Prubeh BehExportu::zobrazPrubeh(int maximum)
{
    anim = frmAnimCopy::zobraz();
    QPointer<frmAnimCopy> okno = anim;
    if (okno) {
        okno->setWindowTitle(QStringLiteral("Export dat do sešitu MS Excel ..."));
        okno->prbAnim->setRange(0, maximum);
        okno->prbAnim->setValue(0);
    }
    return prubehOkna(okno);
}

exportrizik::Prubeh prubehOkna(const QPointer<frmAnimCopy>& okno)
{
    exportrizik::Prubeh prubeh;
    prubeh.popis = [okno](const QString& t) {
        if (okno)
            okno->popis(t);
    };
    prubeh.hodnota = [okno](int i) {
        if (okno)
            okno->prbAnim->setValue(i);
    };
    prubeh.dopust = [] { udalostiVPrikazu(); };
    prubeh.zapsano = [okno](int n, int m) {
        if (okno)
            okno->zapsano(n, m);
    };
    prubeh.zruseno = [] {
        if (!stavExportu().ExportZrusen)
            return false;
        stavExportu().ExportZrusen = false;
        return true;
    };
    return prubeh;
}

QString textKroku(sesit::Krok krok)
{
    switch (krok) {
    case sesit::Krok::Zapis:
        return QStringLiteral("Probíhá zápis sešitu.");
    case sesit::Krok::Kontrola:
        return QStringLiteral("Probíhá kontrola zapsaného sešitu.");
    case sesit::Krok::Umisteni:
        break;
    }
    return QStringLiteral("Probíhá uložení sešitu pod zvoleným názvem.");
}

void dokonciVOkne(sesit::Sesit& sesit, const QPointer<frmAnimCopy>& okno, int dopustMs)
{
    const BezVstupu bezVstupu;
    QElapsedTimer dopusteno;
    sesit::PrubehDokonceni prubeh;
    prubeh.krok = [&](sesit::Krok k) {
        if (okno)
            okno->krokDokonceni(textKroku(k));
        // A step yields as it begins.
        dopusteno.invalidate();
    };
    prubeh.dopust = [&] {
        if (dopusteno.isValid() && !dopusteno.hasExpired(dopustMs))
            return;
        udalostiVPrikazu();
        dopusteno.start();
    };
    sesit.dokonci(prubeh);
}

QString textPouzivanehoSouboru(const QString& soubor)
{
    return QStringLiteral("Soubor %1 je používán jiným programem").arg(soubor);
}

QString textZkraceni(const sesit::Sesit::Zkraceni& z, const QString& soubor)
{
    const QString kde = z.pocet == 1
                            ? QStringLiteral("Zkrácená buňka je na listu '%1' v buňce %2.").arg(z.list, z.bunka)
                            : QStringLiteral("Zkrácených buněk: %1, první je na listu '%2' v buňce %3.")
                                  .arg(z.pocet)
                                  .arg(z.list, z.bunka);
    // Thousands apart as Czech writes them, with a plain space.
    const QLocale cestina(QLocale::Czech);
    const QString znaku =
        cestina.toString(qint64(sesit::ZNAKU_BUNKY)).replace(cestina.groupSeparator(), QStringLiteral(" "));
    return QStringLiteral("Sešit %1 je uložen, ale některé texty byly delší, než buňka pojme (%2 znaků), a jsou "
                          "zkráceny; zkrácený text končí znakem „%3“. %4")
        .arg(soubor, znaku, QChar(sesit::KONEC_ZKRACENEHO), kde);
}

void hlasChybuSesitu(const sesit::Chyba& e, const QString& soubor, const QString& titulek)
{
    QString text;
    switch (e.druh()) {
    case sesit::Chyba::Druh::Preteceni:
        text = QStringLiteral("Export se nevejde na list sešitu: potřeboval by %1 řádků, list jich pojme nejvýše %2.")
                   .arg(e.radku())
                   .arg(sesit::POCET_RADKU);
        break;
    case sesit::Chyba::Druh::NeniSoubor:
        text = kdb::zpravy::neniSoubor(soubor);
        break;
    case sesit::Chyba::Druh::ChranenyProtiZapisu:
        text = kdb::zpravy::chranenyProtiZapisu(soubor);
        break;
    case sesit::Chyba::Druh::Pouzivany:
        text = textPouzivanehoSouboru(soubor);
        break;
    case sesit::Chyba::Druh::PlnyDisk:
    case sesit::Chyba::Druh::Zapis:
        text = e.text();
        break;
    }
    prompts().zprava(text, titulek, Prompts::Ikona::Kriticka);
}

std::optional<exportrizik::Konec> BehExportu::zapis(sesit::Sesit& sesit, const QString& titulek,
                                                    const std::function<exportrizik::Konec()>& zapis)
{
    try {
        return zapis();
    } catch (const kdb::DbError& e) {
        konec();
        sesit.zahod();
        hlasChybuCteni(e);
    } catch (const sesit::Chyba& e) {
        konec();
        sesit.zahod();
        hlasChybuSesitu(e, sesit.cesta(), titulek);
    } catch (const std::bad_alloc&) {
        konec();
        sesit.zahod();
        hlasChybuSesitu(sesit::Chyba(sesit::Chyba::Druh::Zapis,
                                     sesit::textNezdaru(sesit.cesta(), QStringLiteral("nedostatek paměti"))),
                        sesit.cesta(), titulek);
    } catch (const std::exception& e) {
        // The program's own English says nothing to the user; the log keeps it for whoever
        // looks into the fault.
        qCritical("The workbook %s was not written: %s", qUtf8Printable(sesit.cesta()), e.what());
        konec();
        sesit.zahod();
        hlasChybuSesitu(sesit::Chyba(sesit::Chyba::Druh::Zapis,
                                     sesit::textNezdaru(sesit.cesta(), QStringLiteral("chyba programu"))),
                        sesit.cesta(), titulek);
    }
    return std::nullopt;
}

bool BehExportu::ulozSesit(sesit::Sesit& sesit, const QString& titulek)
{
    try {
        dokonciVOkne(sesit, anim);
    } catch (const sesit::Chyba& e) {
        konec();
        hlasChybuSesitu(e, sesit.cesta(), titulek);
        return false;
    }
    konec();
    if (const auto& z = sesit.zkraceni(); z.pocet > 0)
        prompts().zprava(textZkraceni(z, sesit.cesta()), titulek, Prompts::Ikona::Informace);
    return true;
}
