#pragma once

#include "evaluation/stav.h"
#include "evaluation/stupnice.h"
#include "ui/detskeokno.h"

#include <optional>

struct Relace;

class QLineEdit;
class QPushButton;

// The edit dialog of a scale entry or a risk level. Its mode word and the entry it shows
// are taken when it loads; the save runs the rules of hodnoceni::uloz and sets the list's
// key Aktivni<X>. Each of the four dialogs configures names, captions and positions.
class EditorStupnice : public DetskeOkno {
    Q_OBJECT
public:
    struct Popis {
        hodnoceni::Druh druh;
        const char* okno;
        const char* seznam;          // the list window it reads the opened entry from
        const char* ramec;           // the frame: objectName and caption
        const char* titulekRamce;
        const char* stitekPopisu;    // the description's label: objectName, caption, width
        const char* textStitkuPopisu;
        int sirkaStitkuPopisu;
        const char* popis;           // the description box and its length
        int delkaPopisu;
        const char* textStitkuHodnoty;
        int sirkaStitkuHodnoty;
        const char* hodnota;         // the value box, its left edge and length
        int levaHodnoty;
        int delkaHodnoty;
        QString StavHodnoceni::*rezim;
        QString StavHodnoceni::*aktivni;
        int pravo;                   // the menu right whose list opens the dialog
    };

    explicit EditorStupnice(Relace& relace, const Popis& popis, QWidget* parent = nullptr);

    // The mode word taken at load; nullopt for a word the dialog does not know.
    std::optional<hodnoceni::Rezim> rezim() const { return m_rezim; }

    // Runs the save (the save button's click).
    void uloz();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void nacti();
    bool povolenaKlavesa(const QKeyEvent* e) const;

    Popis m_p;
    std::optional<hodnoceni::Rezim> m_rezim;
    hodnoceni::Radek m_otevreno;
    QLineEdit* m_popis;
    QLineEdit* m_hodnota;
    QPushButton* m_ulozit;
    Relace& m_relace;
};

class frmZavaznost : public EditorStupnice {
public:
    explicit frmZavaznost(Relace& relace, QWidget* parent = nullptr);
};

class frmPravdepodobnost : public EditorStupnice {
public:
    explicit frmPravdepodobnost(Relace& relace, QWidget* parent = nullptr);
};

class frmFrekvence : public EditorStupnice {
public:
    explicit frmFrekvence(Relace& relace, QWidget* parent = nullptr);
};

class frmUrovne : public EditorStupnice {
public:
    explicit frmUrovne(Relace& relace, QWidget* parent = nullptr);
};
