#include "export/ui/behexportu.h"

#include "db/database.h"
#include "db/zpravy.h"
#include "export/sesit.h"
#include "export/stav.h"
#include "export/ui/frmanimcopy.h"
#include "ui/chybazapisu.h"
#include "ui/presypaci.h"
#include "ui/prompts.h"

#include <QProgressBar>

#include <new>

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
    prubeh.zruseno = [] {
        if (!stavExportu().ExportZrusen)
            return false;
        stavExportu().ExportZrusen = false;
        return true;
    };
    return prubeh;
}

QString textPouzivanehoSouboru(const QString& soubor)
{
    return QStringLiteral("Soubor %1 je používán jiným programem").arg(soubor);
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
        text = kdb::zpravy::plnyDisk(soubor);
        break;
    case sesit::Chyba::Druh::Zapis:
        text = QStringLiteral("Sešit %1 nelze uložit: %2").arg(soubor, e.text());
        break;
    }
    prompts().zprava(text, titulek, Prompts::Ikona::Kriticka);
}

std::optional<exportrizik::Konec> BehExportu::zapis(const sesit::Sesit& sesit, const QString& titulek,
                                                    const std::function<exportrizik::Konec()>& zapis)
{
    try {
        return zapis();
    } catch (const kdb::DbError& e) {
        konec();
        hlasChybuCteni(e);
    } catch (const sesit::Chyba& e) {
        konec();
        hlasChybuSesitu(e, sesit.cesta(), titulek);
    } catch (const std::bad_alloc&) {
        konec();
        hlasChybuSesitu(sesit::Chyba(sesit::Chyba::Druh::Zapis, QStringLiteral("nedostatek paměti")), sesit.cesta(),
                        titulek);
    } catch (const std::exception&) {
        // The library's or the program's own English says nothing to the user.
        konec();
        hlasChybuSesitu(sesit::Chyba(sesit::Chyba::Druh::Zapis, QStringLiteral("chyba programu")), sesit.cesta(),
                        titulek);
    }
    return std::nullopt;
}

bool BehExportu::ulozSesit(sesit::Sesit& sesit, const QString& titulek)
{
    try {
        sesit.dokonci();
    } catch (const sesit::Chyba& e) {
        konec();
        hlasChybuSesitu(e, sesit.cesta(), titulek);
        return false;
    }
    konec();
    return true;
}
