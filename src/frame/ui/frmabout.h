#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

// "About Kalvem": title, version and description of the program; offers the desktop's
// system information tool.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Starts the desktop's system information tool, or says that there is none.
    void StartSysInfo();
    // The system information tools looked for on the PATH, in order of preference.
    static const QStringList NASTROJE_SYSTEMOVYCH_INFORMACI;
    // The first of them found on the PATH; "" when there is none.
    static QString najdiSystemoveInformace();

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* lblDisclaimer;
    QPushButton* cmdOk;
    QPushButton* cmdSysInfo;

protected:
    // The window's close button ends the box as "OK" does.
    void reject() override;
};
