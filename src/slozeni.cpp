#include "slozeni.h"

#include "admin/stav.h"
#include "admin/ui/registrace.h"
#include "catalogues/ui/registrace.h"
#include "conversion/ui/prikaz.h"
#include "core/nastaveni.h"
#include "evaluation/stav.h"
#include "evaluation/ui/registrace.h"
#include "evaluation/vypocet.h"
#include "export/ui/registrace.h"
#include "frame/relace.h"
#include "frame/sluzby.h"
#include "frame/ui/nastavprava.h"
#include "register/stav.h"
#include "register/ui/frmkalvemgrd.h"
#include "register/ui/registrace.h"
#include "regulations/ui/frmpredpis.h"
#include "regulations/ui/frmpredpisgrd.h"
#include "regulations/ui/registrace.h"
#include "risk/stav.h"
#include "risk/ui/frmriziko.h"
#include "risk/ui/mrizkaukolu.h"
#include "risk/ui/registrace.h"
#include "ui/okna.h"
#include "ui/popupy.h"
#include "ui/presypaci.h"
#include "workplaces/stav.h"
#include "workplaces/ui/registrace.h"

namespace {

void vazPolozkyNabidky()
{
    const struct {
        const char* polozka;
        const char* okno;
    } vazby[] = {
        {"mnuRiziPreh", "frmKalvemGrd"},
        {"mnuRiziDilc", "frmDilci"},
        {"mnuHodnZava", "frmZavaznostGrd"},
        {"mnuHodnPrav", "frmPravdepodobnostGrd"},
        {"mnuHodnFrek", "frmFrekvenceGrd"},
        {"mnuHodnVypo", "frmVypocet"},
        {"mnuHodnUrov", "frmUrovneGrd"},
        {"mnuCisePrac", "frmPracGrid"},
        {"mnuCiseSyst", "frmSystemy"},
        {"mnuCiseKate", "frmNebezpeciKateGrd"},
        {"mnuCiseDruh", "frmNebezpeciDruhGrd"},
        {"mnuCisePosk", "frmPoskozeniGrd"},
        {"mnuCiseTyp", "frmTypGrd"},
        {"mnuCisePred", "frmPredpisGrd"},
        {"mnuCisePoza", "frmPozadavky"},
        {"mnuCiseOchr", "frmOOPGrd"},
        {"mnuNastDoku", "frmNastDoc"},
        {"mnuAdmiUziv", "frmUzivatele"},
        {"mnuSkup", "frmSkupina"},
        {"mnuZmen", "frmChPassw"},
    };
    for (const auto& v : vazby)
        okna::vazPolozku(QString::fromLatin1(v.polozka), QString::fromLatin1(v.okno));
}

void registrujPopupy()
{
    // Each list describes its own popup family; the root adds the edit window where it
    // belongs to another area.
    for (std::vector<popupy::Rodina> rodiny : {rodinyCiselniku(), rodinyHodnoceni()})
        for (popupy::Rodina& r : rodiny)
            popupy::registrujRodinu(std::move(r));
    popupy::registrujRodinu(frmPredpisGrd::rodina());
    popupy::registrujRodinu(frmKalvemGrd::rodina(QStringLiteral("frmRiziko"),
                                                 [](const QString& slovo) { stavRizika().RezimRiziko = slovo; }));
    popupy::registrujRodinu(MrizkaUkolu::rodina());

    using popupy::Polozka;
    auto zobraz = [](const char* okno, std::function<void()> predtim = {}) {
        return [okno, predtim] {
            if (predtim)
                predtim();
            okna::zobraz(QString::fromLatin1(okno));
        };
    };
    const Polozka polozky[] = {
        {"mnuPracGrd", "mnuPracGrdImport", "&Import", true, {}, {}, true},
        {"mnuOopGrd", "mnuOopGrdExport", "&Export", true, "frmExportOOP", zobraz("frmExportOOP")},
        {"mnuKalvemGrd", "mnuKalvemGrdKopie", "&Kopie", true, "frmRiziko",
         zobraz("frmRiziko", [] { stavRizika().RezimRiziko = QStringLiteral("kopie"); })},
        {"mnuDUgrd", "mnuDUGrdZobrazit", "&Detail", false, "frmDilciUkol",
         zobraz("frmDilciUkol", [] { stavRizika().RezimUkol = QStringLiteral("zobrazitdu"); })},
        // The workplace tree and the requirement picker connect these items themselves.
        {"mnuSystTrv", "mnuSystTrvNovy", "&Nový", false, {}, {}},
        {"mnuSystTrv", "mnuSystTrvUpravit", "&Upravit", true, {}, {}},
        {"mnuSystTrv", "mnuSystTrvVymazat", "&Vymazat", false, {}, {}},
        {"mnuPredpisPozadavekGrd", "mnuPredpisPozadavekGrdPridat", "&Přidat", false, {}, {}},
        {"mnuRiziPoza", "mnuRiziPozaVybrat", "&Vybrat", false, {}, {}, true},
        {"mnuRiziPoza", "mnuRiziPozaVymazat", "&Vymazat", false, {}, {}, true},
    };
    for (const Polozka& p : polozky)
        popupy::registrujPolozku(p);
}

void pripojSluzby(Relace& relace)
{
    // The risk window opens the risk of the register's current row, the row its popup
    // commands act on.
    frmRiziko::nastavZdrojId([] {
        const auto* prehled = okna::instance<frmKalvemGrd>(QStringLiteral("frmKalvemGrd"));
        return prehled ? prehled->idAktualnihoRadku() : QString();
    });
    frmRiziko::nastavPoUlozeniNoveho([](qint64 id) { frmKalvemGrd::vyberPriNaplneni(id); });
    frmRiziko::nastavAlgoritmus([] { return stavHodnoceni().AktivniAlgoritmus; });
    frmPredpis::nastavSlozkuDokumentu([] { return stavSpravy().CestaDokumentu; });
    frmKalvemGrd::nastavExport([](std::vector<qint64> rizika) { otevriExportRizik(std::move(rizika)); });
    // The rights of the session the program runs on apply to the menus of the main window
    // that asks for them.
    sluzby::NastavPrava = [&relace](QWidget* hlavniOkno) { NastavPrava(relace, hlavniOkno); };
    sluzby::NactiAlgoritmus = [&relace] {
        hodnoceni::NactiAlgoritmus(relace.dbHlavni.get(), stavHodnoceni().AktivniAlgoritmus);
    };
    sluzby::PriStartu = [] {
        StavPrehledu& prehled = stavPrehledu();
        prehled.PouzeNeuzavrena = true;
        prehled.PouzeUzavrena = false;
        prehled.FiltrSql = StavPrehledu::vychoziFiltr();
        prehled.VyberPoleUzivatelem = true;
        prehled.ZapamatovatSloupce = true;
        stavPracovist().ZmenaNadrazenehoUzivatelem = true;
        stavSpravy().CestaDokumentu = nastaveni::cti(QStringLiteral("dokumenty"));
    };
    ukazujCekaniNaZamek();
    sluzby::Konverze01 = [&relace] { spustKonverzi(relace, konverze::Druh::Z0Na1); };
    sluzby::Konverze02 = [&relace] { spustKonverzi(relace, konverze::Druh::Z1Na2); };
    sluzby::Konverze03 = [&relace] { spustKonverzi(relace, konverze::Druh::Z2Na3); };
}

} // namespace

void sestavProgram(Relace& relace)
{
    okna::zrusRegistrace();
    popupy::zrusRegistrace();
    registrujOknaSpravy(relace);
    registrujOknaCiselniku(relace);
    registrujOknaHodnoceni(relace);
    registrujOknaPracovist(relace);
    registrujOknaPredpisu(relace);
    registrujOknaExportu(relace);
    registrujOknaRizika(relace);
    registrujOknaPrehledu(relace);
    vazPolozkyNabidky();
    registrujPopupy();
    pripojSluzby(relace);
}
