#pragma once

#include "export/exportrizik.h"
#include "export/sesit.h"
#include "ui/prace.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class frmAnimCopy;

// The message of a target that is in use: open in another program, or a database file (or
// its journal) that some copy of this program has open.
QString textPouzivanehoSouboru(const QString& soubor);

// The callbacks through which an export reports to its progress window `okno`: the text
// and the bar, a yield to the event loop and the user's cancel, which the cancel flag then
// forgets. A window that is gone is left alone.
exportrizik::Prubeh prubehOkna(const QPointer<frmAnimCopy>& okno);

// The progress window's text of a step of finishing a workbook.
QString textKroku(sesit::Krok krok);

// Milliseconds between two yields to the event loop, at the least, while a workbook is
// finished.
inline constexpr int DOPUST_DOKONCENI_MS = 50;

// Finishes `sesit` (Sesit::dokonci) with each step told in the progress window `okno` and the
// window painted while the steps run: the event loop runs as each step but the last begins
// and then at most every `dopustMs` milliseconds. The user's input to the program meanwhile
// goes nowhere, but to a message that comes up: no command starts and nothing stops the
// finishing. Throws sesit::Chyba.
void dokonciVOkne(sesit::Sesit& sesit, const QPointer<frmAnimCopy>& okno, int dopustMs = DOPUST_DOKONCENI_MS);

// The note of a workbook `soubor` that was written with texts cut to what their cells hold.
QString textZkraceni(const sesit::Sesit::Zkraceni& z, const QString& soubor);

// The message of a workbook that was not written, under `titulek`.
void hlasChybuSesitu(const sesit::Chyba& e, const QString& soubor, const QString& titulek);

// One workbook export at a time. While a BehExportu lives an export runs: both export
// wizards keep their start buttons disabled (they follow OznameniBehu::zmena), and its
// progress window is closed on every path out of the export.
class BehExportu {
public:
    // `uvolni` gives the exporting window its own controls back when the run ends.
    explicit BehExportu(std::function<void()> uvolni = {});
    ~BehExportu();
    BehExportu(const BehExportu&) = delete;
    BehExportu& operator=(const BehExportu&) = delete;

    // Ends the run early: closes the progress window and frees the start buttons, so that
    // a message shown afterwards does not sit behind a window that still looks busy.
    void konec();

    static bool bezi();

    // Shows the progress window of a workbook export, its bar from 0 to `maximum`, and
    // gives the export its callbacks: the window's text and bar, a yield to the event loop
    // and the user's cancel, which the cancel flag then forgets.
    exportrizik::Prubeh zobrazPrubeh(int maximum);

    // Runs the writing of the sheets of `sesit`. A database error, a refused target, a
    // workbook that cannot be written or a sheet that cannot hold the export ends the run,
    // drops the workbook (nothing of it is left while the message shows), shows its message
    // under `titulek` and gives nullopt; so does a fault of the program, whose own text goes
    // to the log (stderr) with the workbook's name.
    std::optional<exportrizik::Konec> zapis(sesit::Sesit& sesit, const QString& titulek,
                                            const std::function<exportrizik::Konec()>& zapis);

    // Finishes the workbook (dokonciVOkne), puts it in place of its target and ends the run;
    // false, with the message shown under `titulek`, when that fails. Texts cut to fit their
    // cells are then told in a note of their own (textZkraceni).
    bool ulozSesit(sesit::Sesit& sesit, const QString& titulek);

    QPointer<frmAnimCopy> anim;

private:
    std::function<void()> m_uvolni;
    bool m_konec = false;
    std::optional<prace::Bezi> m_prace; // holds the database and the main window open
};

// Tells the export wizards when a run starts and ends.
class OznameniBehu : public QObject {
    Q_OBJECT
public:
    static OznameniBehu& instance();

signals:
    void zmena(bool bezi);
};
