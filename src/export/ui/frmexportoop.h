#pragma once

#include "export/exportoopp.h"
#include "ui/detskeokno.h"

#include <QString>
#include <QStringList>

#include <vector>

struct Relace;
class QFrame;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Export OOPP": the wizard that chooses the workers (directly, or through the workplaces
// they have risks at) whose protective equipment goes into the workbook.
class frmExportOOP : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmExportOOP(Relace& relace, QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QRadioButton* optPracovnici;
    QRadioButton* optSystem;
    QGroupBox* Frame2;
    QTreeWidget* trvSystemy;
    QFrame* Frame3;
    QListWidget* lstPracovnici;
    QPushButton* cmdVyber;
    QPushButton* cmdZpet;
    QPushButton* cmdTam;

    const QString& krok() const { return KrokExportu; }
    // Whether a workplace node is chosen.
    static bool vybrany(const QTreeWidgetItem* uzel);
    // Toggles a node without children (a press on the tree does this for the current node).
    void prepni(QTreeWidgetItem* uzel);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void stranaVolby();
    void stranaSystemu();
    void stranaPracovniku();
    void cmdTam_Click();
    void cmdZpet_Click();
    void cmdVyber_Click();
    bool postavStrom();
    bool naplnPracovnikySystemu();
    bool naplnVsechnyPracovniky();
    void exportuj(bool podleSystemu);
    std::vector<exportoopp::Polozka> polozky() const;
    std::vector<QTreeWidgetItem*> uzly() const; // in the order they were added

    QString KrokExportu;
    QString SeznamSystemu;
    std::vector<exportoopp::RadekRizika> RadkyRizik;
    std::vector<QTreeWidgetItem*> m_poradi;
    bool m_exportuje = false; // its export runs
    Relace& m_relace;
};
