#pragma once

#include "admin/svazky.h"
#include "ui/detskeokno.h"

class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

// "Aktuální cesta : …": chooses the documents folder, the folder that holds the documents
// of the regulations.
class frmNastDoc : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmNastDoc(QWidget* parent = nullptr);
    ~frmNastDoc() override;

    // The folder chosen in the folder list, also when it has been deleted since.
    QString cestaSlozek() const;
    // Opens a folder in the folder list; false when there is no such folder.
    bool nastavCestuSlozek(const QString& cesta);

    QGroupBox* fraDokumenty;
    QComboBox* drvDoc; // the mounted volumes
    QTreeView* dirDoc; // the folders
    QPushButton* cmdOk;
    QPushButton* cmdStorno;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void drvDoc_Change();
    void cmdOk_Click();
    // Opens a folder in the folder list once it has answered within the bound of a look.
    svazky::Slozka otevri(const QString& cesta);
    // The roots the volume list holds.
    QStringList koreny() const;
    // Brings the current folder, its name included, into view while the list follows it.
    void ukazAktualni();

    QFileSystemModel* m_slozky; // outlives the window
    QString m_vychozi;
    // The folder made current by the user or the program; it stays the choice when it
    // leaves the list.
    QString m_zvolena;
    bool m_odebirani = false;      // the model is removing rows
    bool m_zvolenaOdebrana = false; // ... and the chosen folder went with them
    bool m_sledovat = false;
};

// "Hranice významnosti": the significance limit.
class frmHranice : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmHranice(QWidget* parent = nullptr);

    QGroupBox* fraHranice;
    QLabel* lblHranice;
    QLineEdit* txtHranice;
    QPushButton* cmdUlozit;
    QPushButton* cmdStorno;

private:
    void cmdUlozit_Click();
};
