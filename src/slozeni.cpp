#include "slozeni.h"

#include "admin/stav.h"
#include "admin/ui/registrace.h"
#include "catalogues/stav.h"
#include "catalogues/ui/registrace.h"
#include "conversion/ui/prikaz.h"
#include "core/nastaveni.h"
#include "evaluation/stav.h"
#include "evaluation/ui/registrace.h"
#include "evaluation/vypocet.h"
#include "export/ui/registrace.h"
#include "frame/relace.h"
#include "frame/sluzby.h"
#include "frame/ui/mdikalvem.h"
#include "frame/ui/nastavprava.h"
#include "register/stav.h"
#include "register/ui/frmkalvemgrd.h"
#include "register/ui/registrace.h"
#include "regulations/stav.h"
#include "regulations/ui/frmpredpis.h"
#include "regulations/ui/registrace.h"
#include "risk/stav.h"
#include "risk/ui/frmriziko.h"
#include "risk/ui/registrace.h"
#include "ui/okna.h"
#include "ui/popupy.h"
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

// A list window, its edit window and where the family keeps the mode word the edit window
// reads and the row "&Vymazat" acts on, which the list reads when it fills again.
void rodina(const char* menu, const char* seznam, const char* mrizka, const char* editor, QString& rezim,
            int& radek)
{
    popupy::registrujRodinu({QString::fromLatin1(menu), QString::fromLatin1(seznam), QString::fromLatin1(mrizka),
                             QString::fromLatin1(editor), [&rezim](const QString& slovo) { rezim = slovo; },
                             [&radek](int r) { radek = r; }});
}

void registrujPopupy()
{
    StavCiselniku& c = stavCiselniku();
    StavHodnoceni& h = stavHodnoceni();
    rodina("mnuPracGrd", "frmPracGrid", "grdPrac", "frmPrac", c.RezimPracovnik, c.RadekPracovnik);
    rodina("mnuKateGrd", "frmNebezpeciKateGrd", "grdKate", "frmNebezpeciKate", c.RezimKategorie, c.RadekKategorie);
    rodina("mnuDruhGrd", "frmNebezpeciDruhGrd", "grdDruh", "frmNebezpeciDruh", c.RezimDruh, c.RadekDruh);
    rodina("mnuPoskGrd", "frmPoskozeniGrd", "grdPosk", "frmPoskozeni", c.RezimPoskozeni, c.RadekPoskozeni);
    rodina("mnuZavaGrd", "frmZavaznostGrd", "grdZava", "frmZavaznost", h.RezimZavaznost, h.RadekZavaznost);
    rodina("mnuPravGrd", "frmPravdepodobnostGrd", "grdPrav", "frmPravdepodobnost", h.RezimPravdepodobnost,
           h.RadekPravdepodobnost);
    rodina("mnuFrekGrd", "frmFrekvenceGrd", "grdFrek", "frmFrekvence", h.RezimFrekvence, h.RadekFrekvence);
    rodina("mnuUrovGrd", "frmUrovneGrd", "grdUrov", "frmUrovne", h.RezimUroven, h.RadekUroven);
    rodina("mnuOopGrd", "frmOOPGrd", "grdOop", "frmOOP", c.RezimOop, c.RadekOop);
    rodina("mnuTypGrd", "frmTypGrd", "grdTyp", "frmTyp", c.RezimTyp, c.RadekTyp);
    rodina("mnuPredpisGrd", "frmPredpisGrd", "grdPredpis", "frmPredpis", stavPredpisu().RezimPredpis,
           stavPredpisu().RadekPredpis);
    // The register's row belongs to the register; the mode word to the risk window.
    rodina("mnuKalvemGrd", "frmKalvemGrd", "grdKalvem", "frmRiziko", stavRizika().RezimRiziko,
           stavPrehledu().RadekRiziko);
    rodina("mnuUkolyGrd", "frmRiziko", "grdUkoly", "frmDilciUkol", stavRizika().RezimUkol, stavRizika().RadekUkol);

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
    frmKalvemGrd::nastavExport([](std::vector<qint64> ids) { otevriExportRizik(std::move(ids)); });
    sluzby::NastavPrava = [] {
        if (MDIKalvem* okno = MDIKalvem::instance())
            NastavPrava(okno->relace(), okno);
    };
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
