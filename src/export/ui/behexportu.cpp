#include "export/ui/behexportu.h"

#include "db/database.h"
#include "export/sesit.h"
#include "export/stav.h"
#include "export/ui/frmanimcopy.h"
#include "ui/chybazapisu.h"
#include "ui/prompts.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace {
bool g_bezi = false;
}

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
    m_prace.reset();
    if (m_uvolni)
        m_uvolni();
    emit OznameniBehu::instance().zmena(false);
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
    exportrizik::Prubeh prubeh;
    prubeh.popis = [okno](const QString& t) {
        if (okno)
            okno->popis(t);
    };
    prubeh.hodnota = [okno](int i) {
        if (okno)
            okno->prbAnim->setValue(i);
    };
    prubeh.dopust = [] { QCoreApplication::processEvents(); };
    prubeh.zruseno = [] {
        if (!stavExportu().ExportZrusen)
            return false;
        stavExportu().ExportZrusen = false;
        return true;
    };
    return prubeh;
}

std::optional<exportrizik::Konec> BehExportu::zapis(const QString& titulek,
                                                    const std::function<exportrizik::Konec()>& zapis)
{
    try {
        return zapis();
    } catch (const kdb::DbError& e) {
        konec();
        hlasChybuCteni(e.kod(), e.text());
    } catch (const std::exception&) {
        konec();
        prompts().zprava(QStringLiteral("Export se nevejde na list sešitu."), titulek, Prompts::Ikona::Kriticka);
    }
    return std::nullopt;
}

bool BehExportu::ulozSesit(const sesit::Sesit& sesit, const QString& soubor, const QString& titulek)
{
    const QString chyba = sesit.uloz(soubor);
    konec();
    if (chyba.isEmpty())
        return true;
    prompts().zprava(QStringLiteral("Sešit %1 nelze uložit: %2").arg(soubor, chyba), titulek, Prompts::Ikona::Kriticka);
    return false;
}
