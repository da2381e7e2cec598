#include "frame/ui/nastavprava.h"

#include "db/ochrana/cekani.h"
#include "db/database.h"
#include "frame/prava.h"
#include "frame/relace.h"

#include <QAction>
#include <QVariant>
#include <QWidget>

namespace {

// The user whose rights the menus of a main window show, kept on the window itself.
constexpr char PRAVA_UZIVATELE[] = "kalvemPravaUzivatele";

} // namespace

void NastavPrava(Relace& relace, QWidget* hlavniOkno)
{
    QString text;
    if (relace.dbHlavni) {
        // Runs unasked, on a timer and at every activation: it waits only briefly for
        // another copy's lock. The menus then keep the rights they show until the next
        // run, provided they are this user's; those of a user logged in before grant nothing.
        kdb::KratkeCekani kratce;
        try {
            text = prava::pravaUzivatele(*relace.dbHlavni, relace.PrihlasenyUzivatel);
        } catch (const kdb::DbError& e) {
            if (e.jeZamceno() && hlavniOkno &&
                hlavniOkno->property(PRAVA_UZIVATELE).toString() == relace.PrihlasenyUzivatel)
                return;
            // A database that cannot be read now grants nothing until it can.
            text.clear();
        }
    }
    for (const prava::StavPolozky& p : prava::stavMenu(text)) {
        auto* a = hlavniOkno ? hlavniOkno->findChild<QAction*>(p.menu) : nullptr;
        if (!a)
            continue;
        if (p.viditelnost)
            a->setVisible(p.hodnota);
        else
            a->setEnabled(p.hodnota);
    }
    relace.PravoTisk = prava::povoleno(text, prava::Tisk);
    if (hlavniOkno)
        hlavniOkno->setProperty(PRAVA_UZIVATELE, text.isEmpty() ? QString() : relace.PrihlasenyUzivatel);
}
