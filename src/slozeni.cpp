#include "slozeni.h"

#include "admin/ui/registrace.h"
#include "catalogues/ui/registrace.h"
#include "conversion/ui/registrace.h"
#include "evaluation/ui/registrace.h"
#include "export/ui/registrace.h"
#include "frame/relace.h"
#include "frame/sluzby.h"
#include "frame/ui/mdikalvem.h"
#include "frame/ui/nastavprava.h"
#include "kalvem1.h"
#include "regulations/ui/registrace.h"
#include "risk/ui/frmriziko.h"
#include "risk/ui/registrace.h"
#include "register/ui/frmkalvemgrd.h"
#include "register/ui/registrace.h"
#include "ui/okna.h"
#include "ui/popupy.h"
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

// A list window, its edit window and the module-state variables of the family.
template <typename Stav>
void rodina(const char* menu, const char* seznam, const char* mrizka, const char* editor, QString Stav::*rezim,
            int Stav::*radek)
{
    popupy::registrujRodinu({QString::fromLatin1(menu), QString::fromLatin1(seznam), QString::fromLatin1(mrizka),
                             QString::fromLatin1(editor),
                             [rezim](const QString& slovo) { static_cast<Stav&>(modul()).*rezim = slovo; },
                             [radek](int r) { static_cast<Stav&>(modul()).*radek = r; }});
}

void registrujPopupy()
{
    rodina("mnuPracGrd", "frmPracGrid", "grdPrac", "frmPrac", &StavCiselniku::RezimPracovnik,
           &StavCiselniku::RadekPracovnik);
    rodina("mnuKateGrd", "frmNebezpeciKateGrd", "grdKate", "frmNebezpeciKate", &StavCiselniku::RezimKategorie,
           &StavCiselniku::RadekKategorie);
    rodina("mnuDruhGrd", "frmNebezpeciDruhGrd", "grdDruh", "frmNebezpeciDruh", &StavCiselniku::RezimDruh,
           &StavCiselniku::RadekDruh);
    rodina("mnuPoskGrd", "frmPoskozeniGrd", "grdPosk", "frmPoskozeni", &StavCiselniku::RezimPoskozeni,
           &StavCiselniku::RadekPoskozeni);
    rodina("mnuZavaGrd", "frmZavaznostGrd", "grdZava", "frmZavaznost", &StavHodnoceni::RezimZavaznost,
           &StavHodnoceni::RadekZavaznost);
    rodina("mnuPravGrd", "frmPravdepodobnostGrd", "grdPrav", "frmPravdepodobnost",
           &StavHodnoceni::RezimPravdepodobnost, &StavHodnoceni::RadekPravdepodobnost);
    rodina("mnuFrekGrd", "frmFrekvenceGrd", "grdFrek", "frmFrekvence", &StavHodnoceni::RezimFrekvence,
           &StavHodnoceni::RadekFrekvence);
    rodina("mnuUrovGrd", "frmUrovneGrd", "grdUrov", "frmUrovne", &StavHodnoceni::RezimUroven,
           &StavHodnoceni::RadekUroven);
    rodina("mnuOopGrd", "frmOOPGrd", "grdOop", "frmOOP", &StavCiselniku::RezimOop, &StavCiselniku::RadekOop);
    rodina("mnuTypGrd", "frmTypGrd", "grdTyp", "frmTyp", &StavCiselniku::RezimTyp, &StavCiselniku::RadekTyp);
    rodina("mnuPredpisGrd", "frmPredpisGrd", "grdPredpis", "frmPredpis", &StavPredpisu::RezimPredpis,
           &StavPredpisu::RadekPredpis);
    rodina("mnuKalvemGrd", "frmKalvemGrd", "grdKalvem", "frmRiziko", &StavRizika::RezimRiziko,
           &StavRizika::RadekRiziko);
    rodina("mnuUkolyGrd", "frmRiziko", "grdUkoly", "frmDilciUkol", &StavRizika::RezimUkol, &StavRizika::RadekUkol);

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

void pripojSluzby()
{
    // The risk window opens the risk of the register's current row, the row its popup
    // commands act on.
    frmRiziko::nastavZdrojId([] {
        const auto* prehled = okna::instance<frmKalvemGrd>(QStringLiteral("frmKalvemGrd"));
        return prehled ? prehled->idAktualnihoRadku() : QString();
    });
    sluzby::NastavPrava = [] {
        if (MDIKalvem* okno = MDIKalvem::instance())
            NastavPrava(okno->relace(), okno);
    };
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
    registrujKonverze(relace);
    vazPolozkyNabidky();
    registrujPopupy();
    pripojSluzby();
}
