#pragma once

#include "catalogues/ciselnik.h"
#include "ui/popupy.h"
#include "ui/seznam.h"

#include <QStringList>

#include <vector>

struct Relace;

// The list window of a catalogue: the catalogue's table (a hidden key column, then one or
// two data columns), sorted by the chosen column, with the catalogue's popup menu on a
// right click. The highlighted entry's key lives in the catalogues' state (Aktivni<X>), so it
// outlives the window.
class SeznamCiselniku : public OknoSeznamu {
    Q_OBJECT
public:
    struct Sloupec {
        const char* titulek;
        int sirka; // twips
    };
    struct Popis {
        ciselniky::Druh druh;
        const char* okno;
        const char* titulek;
        const char* mrizka;
        const char* menu;   // its popup menu
        const char* editor; // the edit window the popup's family commands open
        std::vector<Sloupec> sloupce;
        int sirka, vyska; // twips
    };

    SeznamCiselniku(Relace& relace, const Popis& popis, QWidget* parent = nullptr);
    // The popup family of the list that `popis` describes: its mode word and the row
    // "&Vymazat" acts on are kept in the catalogue's state.
    static popupy::Rodina rodina(const Popis& popis);

    // The data texts of the grid's current row, as the grid shows them; empty without one.
    QStringList aktualniRadek() const;
    const ciselniky::Ciselnik& ciselnik() const { return m_c; }

private:
    const ciselniky::Ciselnik& m_c;
    Popis m_p;
};
