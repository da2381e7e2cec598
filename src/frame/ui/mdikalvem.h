#pragma once

#include "db/database.h"

#include <QMainWindow>
#include <QPointer>

struct Relace;
class QLabel;
class QMdiArea;
class QTimer;
class QWindow;

// The program's main window: the MDI area that holds the child windows, the menus, the
// status bar and the rights timer. One instance at a time; closing it ends the program.
// It runs on the session it is given, which outlives it (choosing another database file
// replaces the window, not the session).
class MDIKalvem : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIKalvem(Relace& relace);
    ~MDIKalvem() override;

    // The loaded main window, or nullptr.
    static MDIKalvem* instance();

    // What runs when the main window becomes the program's active window again: on its
    // first showing (once the window system shows it) and on every return from another
    // top-level window of the program (a dialog, a message box). The window calls it itself; tests call it directly.
    void MDIForm_Activate();
    // Every 10 seconds and at the end of each activation.
    void tmrPrava_Timer();
    void ObnovStavovyRadek();
    void NastavMenu();

    // Menu commands with more behaviour than showing a window.
    void mnuNastPrih_Click();
    void mnuNastVybe_Click();
    void mnuNastKopi_Click();
    void mnuAdmiVymaz_Click();
    void mnuRiziPreh_Click();
    void mnuNapoKont_Click();
    void mnuNapoOapl_Click();

    QMdiArea* mdiArea() const { return m_mdi; }
    Relace& relace() const { return m_relace; }

    // The window's size in twips as it is stored per user.
    int vyskaTwips() const { return m_vyskaTwips; }
    int sirkaTwips() const { return m_sirkaTwips; }
    void nastavRozmery(int vyskaTwips, int sirkaTwips);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void vytvorNabidky();
    void pripojPrikazy();
    void zakazNeregistrovane();
    void zmenaAktivnihoOkna(QWindow* okno);
    void MDIForm_Unload();
    void prihlasit();
    bool zavriOkna();
    void nikdoNeniPrihlasen();
    void odmitnutyDenik(const kdb::Database* db, kdb::DbError::Soubor odmitnuti);
    void poPrikazuSOknem();

    Relace& m_relace;
    QMdiArea* m_mdi;
    QLabel* m_panelUzivatel;
    QLabel* m_panelDatabaze;
    QTimer* m_tmrPrava;

    int m_vyskaTwips = 0;
    int m_sirkaTwips = 0;

    // Emulation of the activation: it counts only on the first showing and after another
    // top-level window of the program was active; switching applications does not count,
    // and windows that the handler (or the login) shows itself do not count either.
    bool m_aktivovano = false;   // the first activation has run
    bool m_jineOkno = false;     // another window of the program was active since
    int m_potlaceni = 0;         // > 0 while the handler or the login runs
    bool m_vAktivaci = false;
    bool m_znovu = false;        // a login ended inside the handler: run it once more
    bool m_uzavreno = false;
};
