#pragma once

#include "ui/detskeokno.h"
#include "ui/popupy.h"

#include <QDialog>

#include <functional>

class PrehledPredpisu;
struct Relace;

// "Předpisy - přehled": the list of regulations, a child window of the main window. Its
// popup menu opens the regulation record in one of its four modes.
class frmPredpisGrd : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmPredpisGrd(Relace& relace, QWidget* parent = nullptr);
    // The popup family of the list: it opens the regulation record "frmPredpis".
    static popupy::Rodina rodina();

    PrehledPredpisu* prehled() const { return m_prehled; }
    // The key of the grid's current row, for the record window; the grid's current column
    // becomes the hidden key column, as reading it moves it there.
    QString prevezmiKlic();
    int radekMrizky(const QString& mrizka) const override;

protected:
    void aktivovano() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    PrehledPredpisu* m_prehled;
};

// The regulation picker: the same list as a modal dialog whose popup menu has the one
// command "&Přidat", which hands the highlighted regulation to `pridej`.
class frmPredpisPozadavekGrd : public QDialog {
    Q_OBJECT
public:
    // `pridej` receives the texts of the picked row: the key, then number, type, name,
    // issue date and note.
    frmPredpisPozadavekGrd(Relace& relace, std::function<void(const QStringList&)> pridej, QWidget* parent = nullptr);

    PrehledPredpisu* prehled() const { return m_prehled; }
    QString AktivniPredpis; // written only by the picker's own row highlight

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ukazPopup(const QPoint& kde, bool bezDat);
    PrehledPredpisu* m_prehled;
    std::function<void(const QStringList&)> m_pridej;
};
