#pragma once

#include "frame/rozmery.h"
#include "ui/detskeokno.h"
#include "ui/popupy.h"

#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <vector>

struct Relace;
class ModelPrehledu;
class QGroupBox;
class QMouseEvent;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTableView;

// The risk register: the risks in the chosen columns, order and filter, the popup that opens
// the risk window, and the dialogs of the filter, the column choice and the named layouts.
class frmKalvemGrd : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmKalvemGrd(Relace& relace, QWidget* parent = nullptr);

    // The window's size row and the outer size it opens with without one (twips).
    static constexpr rozmery::Okno ROZMERY{"frmkalvemgrd", {4950, 7935}};

    // Turns the grid's columns (without the two hidden ones) into a layout string with the
    // widths the grid shows.
    QString sloupceMrizky() const;

    // Column 0 of the grid's current row: the id of the risk the popup commands act on;
    // "" while no data row is current.
    QString idAktualnihoRadku() const;

    bool AktualizaceMrizky = false;
    // What the last fill showed: the captions of the grid's columns (the two hidden ones
    // first), their number, and the risks in the register and in the filter.
    QStringList NazvySloupcu;
    int PocetSloupcu = 0, PocetFiltr = 0, PocetCelkem = 0, PocetFiltrStav = 0;

    // What "Export" does with the risks the register shows, by their rows (rowid), in its order.
    using ExportRizik = std::function<void(std::vector<qint64>)>;
    static void nastavExport(ExportRizik exportRizik);

    // The risk the register selects at its next fill, also when it opens anew.
    static void vyberPriNaplneni(qint64 id);

    // The register's popup family: the register keeps the row "&Vymazat" acts on; the
    // window its commands open and where that window keeps its mode word are handed in.
    static popupy::Rodina rodina(QString editor, std::function<void(const QString&)> nastavRezim);

protected:
    void aktivovano() override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void NaplneniPrehledu();
    void ZapamatovaniSloupcu();
    void ZvyrazniRadek();
    // Makes a data row (1-based) current in `sloupec`, the first shown column unless given,
    // without a selection change of its own; 0 leaves no current cell.
    void nastavRadek(int radek, int sloupec = 2);
    int radek() const;
    // A press or release over the grid or its header; true when it is the register's alone.
    bool mys(QMouseEvent* m, bool hlavicka);
    void stisk(const QPoint& kde, bool hlavicka);
    void uvolneni(Qt::MouseButton tlacitko, const QPoint& kde, bool klikNaHlavicku);
    void vyberZmenen();

    void cmdFiltr_Click();
    void cmdNastaveni_Click();
    void cmdVyber_Click();
    void cmdZrusit_Click();
    void cmdExport_Click();

    QTableView* m_grd;
    ModelPrehledu* m_model;
    QStatusBar* m_stb;
    QGroupBox* m_fra;
    QPlainTextEdit* m_txtFiltr;
    QPushButton *m_cmdFiltr, *m_cmdZrusit, *m_cmdNastaveni, *m_cmdVyber, *m_cmdExport;
    std::vector<int> m_sirky; // twips of the layout columns as last set, to keep them exact
    bool m_ticho = false;     // moves made by the program report no selection change
    // What the last press began: a press on a data row, a header click, whose release
    // re-sorts, or a drag of a column's width, to which the other buttons belong while the
    // left one is held. mys() alone reads and sets it.
    enum class Stisk { Data, Hlavicka, Hrana };
    Stisk m_stisk = Stisk::Data;
    Relace& m_relace;
};
