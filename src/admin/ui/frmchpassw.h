#pragma once

#include "ui/detskeokno.h"

struct Relace;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "Změna hesla": the logged-in user changes his own password.
class frmChPassw : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmChPassw(Relace& relace, QWidget* parent = nullptr);

    QLabel* lblOldPassw;
    QLineEdit* txtOldPassw;
    QLabel* lblNewPassw;
    QLineEdit* txtNewPassw;
    QLabel* lblNewPasswC;
    QLineEdit* txtNewPasswC;
    QFrame* Frame1;
    QPushButton* cmdOk;
    QPushButton* cmdStorno;

protected:
    void aktivovano() override;

private:
    void cmdOk_Click();
    Relace& m_relace;
};
