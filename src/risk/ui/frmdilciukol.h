#pragma once

#include "risk/dilciukol.h"
#include "ui/detskeokno.h"

#include <QPointer>

class DatovePole;
class QGroupBox;
class QLineEdit;
class QPushButton;
class ViceradkovePole;
class frmRiziko;

// "Dílčí úkol (… záznam)": one sub-task of the risk open in the risk window, or, read-only,
// the sub-task highlighted in the sub-task overview. It changes only the risk window's
// sub-task rows; the risk's save writes them.
//
// The mode word and the row are taken when the dialog opens: it stays bound to the risk
// window and the row it was opened for, whatever row is highlighted when "Uložit" is
// pressed, and it closes with that risk window.
class frmDilciUkol : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmDilciUkol(QWidget* parent = nullptr);

    void uloz();

private:
    void postav();
    void nacti();
    void zamkni();
    riziko::Ukol zadani() const;
    // The control of a text of the sub-task.
    QWidget* ovladac(riziko::PoleUkolu p) const;

    riziko::RezimUkolu m_rezim = riziko::RezimUkolu::Zobrazit;
    QPointer<frmRiziko> m_riziko;
    int m_radek = 0;         // the grid row it was opened for, from 1; 0 for none
    riziko::Ukol m_puvodni;  // that row's texts when the dialog opened

    QGroupBox* fraDilciUkol;
    ViceradkovePole* txtUkol;
    DatovePole* medDilciTermin;
    QPushButton* cmdDilciKalendar;
    QLineEdit* txtZodpovida;
    QPushButton *cmdUlozit, *cmdStorno;
};
