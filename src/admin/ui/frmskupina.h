#pragma once

#include "ui/detskeokno.h"

struct Relace;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Skupiny": the user groups; removes groups, opens the new-group dialog and the rights
// editor of the selected group.
class frmSkupina : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmSkupina(Relace& relace, QWidget* parent = nullptr);

    // Reloads the list; runs whenever the window becomes active.
    void aktivovano() override;

    // The text of the first selected entry; "" while none is selected.
    QString vybranaSkupina() const;

    QGroupBox* fraUzivatele;
    QListWidget* lstSkupiny;
    QPushButton* cmdPridat;
    QPushButton* cmdOdebrat;
    QPushButton* cmdPrava;
    QPushButton* cmdStorno;

private:
    void cmdOdebrat_Click();
    void cmdPrava_Click();
    Relace& m_relace;
};

// "Přidat skupinu": a new group without rights, with the offer to set them at once.
class frmSkupinaAdd : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmSkupinaAdd(Relace& relace, QWidget* parent = nullptr);

    // The name as typed so far.
    QString nazevSkupiny() const;

    QGroupBox* fraSkupina;
    QLabel* lblSkupina;
    QLineEdit* txtSkupina;
    QPushButton* cmdUlozit;
    QPushButton* cmdStorno;

protected:
    void aktivovano() override;

private:
    void cmdUlozit_Click();
    Relace& m_relace;
};
