#pragma once

#include "register/nastaveni.h"

#include <QDialog>

#include <functional>
#include <vector>

struct Relace;
class QComboBox;
namespace kdb {
class DbError;
}
class QPushButton;

// Named column layouts of the register: save the grid's columns under a name, restore one
// (also the shared "default"), delete one.
class frmKalvemNastaveniUloz : public QDialog {
    Q_OBJECT
public:
    // `sloupce` gives the register grid's present layout.
    explicit frmKalvemNastaveniUloz(Relace& relace, std::function<QString()> sloupce, QWidget* parent = nullptr);

    // The dialog closed by "Obnovit": the register's grid takes the focus.
    bool obnoveno() const { return m_obnoveno; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void nactiNazvy();
    void stavTlacitek();
    QString nazev() const;
    QString uzivatel() const;
    void cmdOk_Click();
    void cmdObnovit_Click();
    void cmdVymazat_Click();
    void chyba(const QString& text);
    void nezdarZapisu(const kdb::DbError& e);

    std::function<QString()> m_sloupce;
    bool m_obnoveno = false;
    std::vector<nastaveniprehledu::Rozlozeni> m_nazvy;
    QComboBox* m_cmb;
    QPushButton *m_cmdObnovit, *m_cmdVymazat, *m_cmdOk;
    Relace& m_relace;
};
