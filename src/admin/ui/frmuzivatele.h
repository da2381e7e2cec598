#pragma once

#include "ui/detskeokno.h"

struct Relace;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Uživatelé": the users of the database with their groups; removes users and opens the
// new-user dialog.
class frmUzivatele : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmUzivatele(Relace& relace, QWidget* parent = nullptr);

    // Reloads the list; runs whenever the window becomes active.
    void aktivovano() override;

    QGroupBox* fraUzivatele;
    QListWidget* lstUsers;
    QPushButton* cmdPridat;
    QPushButton* cmdOdebrat;
    QPushButton* cmdStorno;

private:
    void cmdOdebrat_Click();
    Relace& m_relace;
};

// "Přidání uživatele": a new user with a password and a group.
class frmUzivateleAdd : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmUzivateleAdd(Relace& relace, QWidget* parent = nullptr);

    // Reads the groups afresh (the choice made before is cleared); runs on every activation.
    void aktivovano() override;

    QGroupBox* Frame1;
    QLineEdit* txtLogin;
    QLineEdit* txtPassword;
    QComboBox* cboSkupina;
    QPushButton* cmdUlozit;
    QPushButton* cmdStorno;

private:
    void cmdUlozit_Click();
    Relace& m_relace;
};
