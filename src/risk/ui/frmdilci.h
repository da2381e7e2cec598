#pragma once

#include "risk/riziko.h"
#include "ui/detskeokno.h"

#include <optional>

struct Relace;
class QLabel;
class QLineEdit;
class SeznamMrizka;
class Mrizka;

// "Dílčí úkoly - přehled": every sub-task of every risk in one grid, ordered by the column
// whose header was clicked last (each click flips the direction), and beside it seven
// fields of the risk that owns the highlighted sub-task. It only reads. Its popup "&Detail"
// opens the sub-task dialog read-only on the grid's current row.
class frmDilci : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmDilci(Relace& relace, QWidget* parent = nullptr);
    ~frmDilci() override;

    // The deadline (as shown), responsible person and task of the grid's current row;
    // nothing while the list is empty.
    std::optional<riziko::Ukol> aktualniUkol() const;

    // The list with its public members (TrideniDle, Ascending, AktualizaceMrizky, SelFix).
    SeznamMrizka* seznam() const { return m_seznam; }
    Mrizka* grdUkoly() const;

    QLineEdit *txtSystem, *txtPracovnik, *txtKategorie, *txtDruh, *txtZdroj, *txtCastTela, *txtCharakter;

protected:
    void aktivovano() override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void ukazRiziko(int radek);
    QLabel* popisek(const char* jmeno, const QString& text, int x, int y);

    SeznamMrizka* m_seznam;
    Relace& m_relace;
};
