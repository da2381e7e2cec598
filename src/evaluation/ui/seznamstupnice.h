#pragma once

#include "evaluation/stav.h"
#include "evaluation/stupnice.h"
#include "ui/popupy.h"
#include "ui/seznam.h"

#include <optional>

struct Relace;

// The list window of a scale or of the risk levels: value and description (a hidden
// column 0 first), ordered by the column whose header was pressed, with the family's popup
// menu on a right click. The key of the highlighted row lives in the evaluation's state
// (Aktivni<X>), so it outlives the window.
class SeznamStupnice : public OknoSeznamu {
    Q_OBJECT
public:
    // Everything in which the four lists differ.
    struct Popis {
        hodnoceni::Druh druh;
        const char* okno;
        const char* titulek;
        const char* mrizka;
        const char* menu;           // its popup menu
        const char* editor;         // the edit window the popup's family commands open
        const char* titulekHodnoty; // caption of column 1, and its sort word
        int sirkaHodnoty;           // twips
        const char* titulekPopisu;  // caption of column 2, and its sort word
        int sirka, vyska;           // the window, twips
        QString StavHodnoceni::*aktivni;
        int StavHodnoceni::*radek;
        QString StavHodnoceni::*rezim; // the mode word the edit window opens in
    };

    SeznamStupnice(Relace& relace, const Popis& popis, QWidget* parent = nullptr);
    // The popup family of the list that `popis` describes.
    static popupy::Rodina rodina(const Popis& popis);

    // The grid's current row as the list shows it; nullopt without one.
    std::optional<hodnoceni::Radek> aktualniRadek() const;
    const Popis& popis() const { return m_p; }

private:
    Popis m_p;
};

// The description of the list window of a scale or of the risk levels.
const SeznamStupnice::Popis& popisSeznamu(hodnoceni::Druh druh);

class frmZavaznostGrd : public SeznamStupnice {
public:
    explicit frmZavaznostGrd(Relace& relace, QWidget* parent = nullptr);
};

class frmPravdepodobnostGrd : public SeznamStupnice {
public:
    explicit frmPravdepodobnostGrd(Relace& relace, QWidget* parent = nullptr);
};

class frmFrekvenceGrd : public SeznamStupnice {
public:
    explicit frmFrekvenceGrd(Relace& relace, QWidget* parent = nullptr);
};

class frmUrovneGrd : public SeznamStupnice {
public:
    explicit frmUrovneGrd(Relace& relace, QWidget* parent = nullptr);
};
