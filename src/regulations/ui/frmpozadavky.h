#pragma once

#include "regulations/pozadavky.h"
#include "ui/detskeokno.h"

#include <vector>

struct Relace;
class Mrizka;
class ModelMrizky;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

// "Požadavky": the legal requirements one at a time, browsed in the order of their text,
// with the regulations each rests on. The buttons keep the editor's state in their
// captions: "Nový"/"Uložit", "Upravit"/"Storno", "Vymazat".
class frmPozadavky : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmPozadavky(Relace& relace, QWidget* parent = nullptr);

    // Shows the requirement of that id, or the first one when there is none of it.
    void NaplneniPozadavku(qint64 id);
    // Rebuilds the grid with the regulations linked to that requirement (none for 0).
    // False when they could not be read (the message has been shown).
    bool NaplneniPredpisuPozadavku(qint64 id);
    // The picker's "&Přidat": adds the picked regulation (key, number, type, name, issue
    // date, note) unless the grid has it already.
    void pridejPredpis(const QStringList& radek);

    qint64 AktualniPozadavek = 0;
    QString RezimEditace;
    const std::vector<qint64>& seznamPozadavku() const { return SeznamPozadavku; }
    ModelMrizky* modelPredpisu() const { return m_model; }

    QLabel* lblPozadavek;
    QLabel* lblPocet;
    QPlainTextEdit* txtPozadavek;
    QScrollBar* hscPozadavky;
    QLabel* lblPredpisy;
    Mrizka* grdPredpis;
    QPushButton* cmdPoza1;
    QPushButton* cmdPoza2;
    QPushButton* cmdPoza3;
    QPushButton* cmdPred1;
    QPushButton* cmdPred2;

protected:
    void aktivovano() override;

private:
    void hscPozadavky_Change();
    void ZvyrazniRadek();
    void cmdPoza1_Click();
    void cmdPoza2_Click();
    void cmdPoza3_Click();
    void cmdPred1_Click();
    void cmdPred2_Click();
    void ulozeni();
    bool smiZapsat() const;
    void zobrazVysledek(const pozadavky::Vysledek& v);
    QString textKUlozeni() const;

    std::vector<qint64> SeznamPozadavku;
    bool PlneniPozadavku = false;
    pozadavky::Casti PuvodniCast;
    ModelMrizky* m_model;
    Relace& m_relace;
};
