#pragma once

#include "db/database.h"
#include "ui/detskeokno.h"

#include <QHash>
#include <QStringList>

#include <optional>
#include <utility>

struct Relace;
class QComboBox;
class VyberovePole;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiSubWindow;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace pracoviste {
struct Strom;
}

// The editor of the tree of workplaces: the tree on the left, the selected system (name,
// parent, workers) on the right. The popup commands of the tree put the window into a
// mode ("novy", "upravit", "vymazat" in RezimSystem); the Save button writes the change.
// The window cannot be left or closed while a system path reaches its limit.
class frmSystemy : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmSystemy(Relace& relace, QWidget* parent = nullptr);
    ~frmSystemy() override;

    static inline const QString JMENO = QStringLiteral("frmSystemy");

    // The Save button rule: visible while there is something to save.
    void Zviditelniulozeni();
    // The parent list for changing a system: every system but the one being changed.
    void NaplneniNadrazenych();

    // The commands of the tree's popup menu.
    void mnuSystTrvNovy_Click();
    void mnuSystTrvUpravit_Click();
    void mnuSystTrvVymazat_Click();

    // The worker list, in list order (read and rewritten by the worker assignment).
    QStringList pracovnici() const;
    void nastavPracovniky(const QStringList& seznam);

    // The save (the Save button's click).
    void cmdUlozit_Click();

protected:
    void aktivovano() override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void NaplneniStromu();
    void zobrazStrom(const pracoviste::Strom& strom);
    void ZobrazSystem();
    void UzamkniEditaci();
    void zamkni(bool zamceno);
    // The path-length guard: false (after the message) while some path reaches the limit.
    bool hlidejDelkuCesty();
    void priAktivaciOkna(QMdiSubWindow* okno);

    void stiskMysi();
    void uvolneniMysi(Qt::MouseButton tlacitko, const QPoint& kde);
    void uvolneniKlavesy();
    void nastavNadrazeny(const QString& text);
    QTreeWidgetItem* uzel(const QString& system) const;
    // The node the tree highlights: the selected one. A node the tree only marks with its focus
    // frame (the first, as the tree takes the focus with none current) is none.
    QTreeWidgetItem* vybranyUzel() const;

    QTreeWidget* trvSystemy;
    QFrame* fraSystemy;
    QLabel* lblSystem;
    QLineEdit* txtSystem;
    QLabel* lblNadrazeny;
    VyberovePole* cmbNadrazeny;
    QLabel* lblPracovnici;
    QListWidget* lstPracovnici;
    QPushButton* cmdPracovnici;
    QPushButton* cmdUlozit;
    QPushButton* cmdZavrit;

    bool Pripraveno = false;
    // The node whose edit was unsaved when a mouse button went down on the tree (none for a new
    // system entered with no node highlighted); empty while no edit was unsaved.
    std::optional<QTreeWidgetItem*> m_neulozeny;
    // Nodes by system name; the node of the unattached systems is not among them.
    QHash<QString, QTreeWidgetItem*> m_uzly;
    QTreeWidgetItem* m_nezarazene = nullptr;
    // "upravit" of a system filed under the unattached node: its parent box shows that
    // node, which stands for the parent the row keeps.
    bool m_upravaNezarazeneho = false;
    QMdiSubWindow* m_aktivni = nullptr;
    bool m_napojeno = false;
    // Why the opening could not read the tree.
    std::optional<kdb::DbError> m_chybaNacteni;
    Relace& m_relace;
};
