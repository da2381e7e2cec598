#include "frame/ui/nastavprava.h"

#include "db/database.h"
#include "frame/prava.h"
#include "frame/relace.h"

#include <QAction>
#include <QWidget>

void NastavPrava(Relace& relace, QWidget* hlavniOkno)
{
    QString text;
    if (relace.dbHlavni) {
        try {
            text = prava::pravaUzivatele(*relace.dbHlavni, relace.PrihlasenyUzivatel);
        } catch (const kdb::DbError&) {
            // Runs on a timer: a database that cannot be read now grants nothing until it can.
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
}
