#pragma once

#include "catalogues/ciselnik.h"
#include "ui/detskeokno.h"

#include <QRect>
#include <QStringList>

#include <optional>
#include <vector>

struct Relace;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The edit dialog of a catalogue entry. Its mode word and the entry it shows are taken
// when it loads; the save runs the catalogue's rules (ciselniky::uloz) and sets the
// list's key Aktivni<X>. Each catalogue configures the frame, its one or two fields
// (a text box, or the category choice of hazard kinds), sizes and focus order.
class EditorCiselniku : public DetskeOkno {
    Q_OBJECT
public:
    struct Obdelnik {
        int x, y, w, h; // twips
    };
    struct Pole {
        const char* stitek;      // label objectName
        const char* textStitku;  // its caption
        Obdelnik rStitek;
        const char* jmeno;       // the text box (or combo box) objectName
        Obdelnik r;
        bool vyber;              // a combo box offering the hazard categories
    };
    struct Popis {
        ciselniky::Druh druh;
        const char* okno;        // this dialog's form name
        const char* seznam;      // the list window it reads the opened entry from
        const char* titulek;
        int sirka, vyska;        // twips
        bool menitelnaVelikost;
        const char* ramec;
        const char* titulekRamce;
        Obdelnik rRamec;
        std::vector<Pole> pole;
        Obdelnik rUlozit, rStorno;
        std::vector<const char*> poradi; // focus order, by objectName
        bool prvniZakazanPriZamceni;     // the first field is disabled (not only locked)
        bool aktivniPriNacteni;          // the load sets the list's key to the opened entry
    };

    explicit EditorCiselniku(Relace& relace, const Popis& popis, QWidget* parent = nullptr);

    // The mode word taken at load; nullopt for a word the dialog does not know.
    std::optional<ciselniky::Rezim> rezim() const { return m_rezim; }

    // Runs the save (the save button's click).
    void uloz();

    // For a hazard kind: rebuilds the category offer, keeping the text shown.
    void Form_Activate();

protected:
    void aktivovano() override { Form_Activate(); }

private:
    void nacti();
    QString textPole(int i) const;
    void nastavTextPole(int i, const QString& text);
    QWidget* widgetPole(int i) const;

    const ciselniky::Ciselnik& m_c;
    Popis m_p;
    std::optional<ciselniky::Rezim> m_rezim;
    QStringList m_otevreno;
    std::vector<QWidget*> m_pole;
    QPushButton* m_ulozit;
    QPushButton* m_storno;
    bool m_plneni = false;
    Relace& m_relace;
};
