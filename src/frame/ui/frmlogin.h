#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The login dialog: a name and a password. Only the login command shows it, a new
// instance for every attempt.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* rodic = nullptr);

    // True only when this showing was ended with "OK".
    bool OK = false;

    QLabel* lblLabels_0;
    QLineEdit* txtUserName;
    QLabel* lblLabels_1;
    QLineEdit* txtPassword;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdOk_Click();
    void cmdCancel_Click();
};
