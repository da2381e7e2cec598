#pragma once

#include "ui/detskeokno.h"

#include <QElapsedTimer>
#include <QList>
#include <QPixmap>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The progress window of the workbook exports: a line of text, a bar and "Storno", which
// only raises the export's cancel flag. While it is open it keeps itself the active child
// window. Each export shows a fresh one and closes it on every path.
class frmAnimCopy : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmAnimCopy(QWidget* parent = nullptr);
    ~frmAnimCopy() override;

    // Milliseconds between two paints of the label's text at the least.
    static constexpr int POPIS_MS = 100;

    // Shows the window for an export (a new one when none is open); it then stays open
    // until the export calls ukonci().
    static frmAnimCopy* zobraz();
    static frmAnimCopy* instance();

    // The bar's range (a maximum of 0 or less gives 1000), its value at the minimum.
    void NastavScroll(int Min, int Maxim, const QString& txt = QString(), bool Smooth = false);
    // A value above the maximum first raises the maximum to the value + 10.
    void Scroll(int aValue);

    // Sets the text. The first text paints the whole window, so that it is seen complete
    // before the export's first long step; every later one is painted at once as well,
    // unless the label was painted less than POPIS_MS ago: then it shows at the first yield
    // or step of the bar after that, at the bar's end at the latest, and whenever the window
    // paints. Texts that come faster than that could not be read, and each paint costs the
    // export its time.
    void popis(const QString& text);
    // The export's loop is over with the records up to the n-th of m written: each text of
    // the workbook's finishing ends with that count, as the running text ends with its own.
    void zapsano(int n, int m);
    // A step of finishing the workbook: its text, with the count of zapsano(), is painted at
    // once with the whole window, whatever the label's turn. "Storno" is disabled from the
    // first step on: the workbook is finished whatever is pressed.
    void krokDokonceni(const QString& text);
    // Closes the window; only the export that showed it calls this.
    void ukonci();

    QLabel* anmCopy;
    QLabel* lblAdmi;
    QPushButton* cmdStorno;
    QProgressBar* prbAnim;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Paints the label's text now.
    void ukazPopis();
    bool popisNaRade() const;
    // Starts the wait for the rest of the label's turn.
    void cekejNaRadu();
    void vycentruj();
    void drzAktivni();
    void dalsiSnimek();
    bool m_bezi = false;
    bool m_napojeno = false;
    bool m_vykresleno = false;
    QList<QPixmap> m_snimky;
    int m_snimek = 0;
    QTimer* m_animace = nullptr;
    // Runs since the label was last painted.
    QElapsedTimer m_popisUkazan;
    // Paints a text that waits for its turn at the first yield in that turn.
    QTimer* m_popisCeka = nullptr;
    QString m_zapsano; // " (n/m)" of zapsano(), empty before
};
