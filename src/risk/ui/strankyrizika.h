#pragma once

// The pages of the risk window. Each page places its controls into the frame of its tab
// (in the order the focus moves through them) and keeps them for the window, which fills,
// reads, locks and wires them.

class DatovePole;
class Formular;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QWidget;
class ViceradkovePole;
class VyberovePole;

// "Riziko": the workplace, the worker or activity, the hazard and the harm.
struct StrankaRiziko {
    void postav(Formular& f, QWidget* ramec);
    QLineEdit* txtSystem = nullptr;
    QPushButton* cmdPracovnici = nullptr;
    VyberovePole* cmbPracovnik = nullptr;
    VyberovePole* cmbNebezpeciKategorie = nullptr;
    VyberovePole* cmbNebezpeciDruh = nullptr;
    ViceradkovePole* txtZdroj = nullptr;
    VyberovePole* cmbPoskozeniCastTela = nullptr;
    ViceradkovePole* txtPoskozeniCharakter = nullptr;
};

// "Přijatá opatření": the measures taken and the protective equipment provided.
struct StrankaPrijata {
    void postav(Formular& f, QWidget* ramec);
    ViceradkovePole* txtBezpecnostniOpatreni = nullptr;
    QListWidget* lstPoskytnuteOOPP = nullptr;
    QPushButton* cmdPridat = nullptr;
    QPushButton* cmdOdebrat = nullptr;
};

// "Hodnocení": the three scales, the formula and the levels it is judged by, the value.
struct StrankaHodnoceni {
    void postav(Formular& f, QWidget* ramec);
    VyberovePole* cmbZavaznost = nullptr;
    VyberovePole* cmbPravdepodobnost = nullptr;
    VyberovePole* cmbFrekvence = nullptr;
    QLineEdit* txtAlgoritmus = nullptr;
    QTableWidget* grdUrov = nullptr;
    QLineEdit* txtRiziko = nullptr;
    QPushButton* cmdVypocitat = nullptr;
    QCheckBox* chkLegislativa = nullptr;
};

// "Nápravná opatření": the corrective measures, the equipment missing, who and by when.
struct StrankaNapravna {
    void postav(Formular& f, QWidget* ramec);
    ViceradkovePole* txtNapravnaOpatreni = nullptr;
    QListWidget* lstChybejiciOOPP = nullptr;
    QPushButton* cmdPridatChybejici = nullptr;
    QPushButton* cmdOdebratChybejici = nullptr;
    QLineEdit* txtNapravnaOpatreniZodpovida = nullptr;
    DatovePole* medNapravnaOpatreniTermin = nullptr;
    DatovePole* medNapravnaOpatreniSplneno = nullptr;
};

// "Požadavky": the requirement the risk breaks and the regulations linked to it.
struct StrankaPozadavky {
    void postav(Formular& f, QWidget* ramec);
    ViceradkovePole* txtPozadavek = nullptr;
    QPushButton* cmdvybratPozadavek = nullptr;
    QPushButton* cmdVymazatPozadavek = nullptr;
    QTableWidget* grdPredpis = nullptr;
};

// "Programy": the programme that lowers the risk, who and by when.
struct StrankaProgram {
    void postav(Formular& f, QWidget* ramec);
    ViceradkovePole* txtCil = nullptr;
    ViceradkovePole* txtCilovaHodnota = nullptr;
    QLineEdit* txtZdroje = nullptr;
    QLineEdit* txtZodpovida = nullptr;
    DatovePole* medProgramTermin = nullptr;
    DatovePole* medProgramSplneno = nullptr;
};

// "Poznámky".
struct StrankaPoznamky {
    void postav(Formular& f, QWidget* ramec);
    ViceradkovePole* txtPoznamky = nullptr;
};
