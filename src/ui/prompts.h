#pragma once

#include "core/komunikace.h"

#include <QPointer>
#include <QString>

#include <optional>
#include <utility>

class QAction;
class QDialog;
class QMenu;
class QPoint;

// Every message box, question, file dialog and modal window of the program goes through
// this interface. The program installs the Qt implementation; tests install a scripted one
// that records each message and answers from a queue.
class Prompts {
public:
    using Ikona = ::Ikona;
    enum class Tlacitka { Ok, OkZrusit, AnoNe, AnoNeZrusit, OkNapoveda };
    enum class Volba { Ok, Zrusit, Ano, Ne, Napoveda };

    struct Zprava {
        QString text;
        QString titulek;
        Ikona ikona;
        Tlacitka tlacitka;
    };

    struct SouborovyDialog {
        QString titulek;
        QString slozka; // start folder, or the proposed file with its folder
        QString filtr;  // Qt filter text, e.g. "mdb databáze (*.mdb)"
        // The caller proposes no name: the dialog offers the file it returned last, in that
        // file's folder, where it has one whose folder is still there; else `slozka`.
        bool posledniNazev = false;
    };

    virtual ~Prompts() = default;

    // A message box. A null title (no title of its own) shows the application's title
    // "Kalvem"; BEZ_TITULKU shows an empty title bar.
    Volba zprava(const QString& text, const QString& titulek = QString(), Ikona ikona = Ikona::Zadna,
                 Tlacitka tlacitka = Tlacitka::Ok);

    // File dialogs; "" when the user cancelled. Neither asks anything about the name chosen:
    // the open dialog too returns a name typed whether a file of that name exists or not.
    // Both are one dialog that keeps the last name it returned (SouborovyDialog::posledniNazev).
    QString ulozitSoubor(const SouborovyDialog& d);
    QString otevritSoubor(const SouborovyDialog& d);
    virtual QString vybratSlozku(const QString& titulek, const QString& slozka) = 0;

    // Shows a popup menu at a screen position; the chosen action has been triggered when
    // this returns it. nullptr when the menu was closed without a choice.
    virtual QAction* popup(QMenu& menu, const QPoint& kde) = 0;

    static Prompts& aktualni();
    // Installs the implementation in use (not owned). nullptr returns to the Qt one.
    // Returns the one installed before (nullptr for the Qt one), so it can be put back.
    static Prompts* nastav(Prompts* prompts);

    static inline const QString NAZEV_APLIKACE = QStringLiteral("Kalvem");
    static inline const QString BEZ_TITULKU = QStringLiteral("");

protected:
    template <typename D>
    friend class Modalni;
    // Shows a dialog modally and returns its result code (QDialog::Accepted/Rejected). Only
    // Modalni calls it, with a dialog made on the heap: the dialog may be deleted while it runs.
    virtual int modalne(QDialog& dialog) = 0;

    virtual Volba ukazZpravu(const Zprava& z) = 0;
    // The file dialogs themselves, with the start that ulozitSoubor() and otevritSoubor()
    // have settled.
    virtual QString ukazUlozeni(const SouborovyDialog& d) = 0;
    virtual QString ukazOtevreni(const SouborovyDialog& d) = 0;

private:
    SouborovyDialog sPoslednimNazvem(SouborovyDialog d) const;
    QString zapamatuj(const QString& soubor);
    QString m_posledniSoubor;
};

// Shorthand for the current implementation.
inline Prompts& prompts() { return Prompts::aktualni(); }

// A modal dialog of the program, the one way a dialog is shown modally. It is made on the heap,
// as the child of the window that passes itself as its parent, so that whatever goes first,
// the window (which deletes its children) or the dialog, nothing is deleted twice: the program
// may delete the window while the dialog's event loop runs (its end, a logout, another
// database, a close from outside). A dialog on the stack would be freed by its window there.
//
// ukaz() tells whether the dialog ended with a result: nullopt when the dialog was deleted
// while it ran, with its window. The caller then returns at once and touches nothing of the
// window, which is gone too where it was the dialog's parent. After a result the dialog is
// there to be read until this object goes.
template <typename D>
class Modalni {
public:
    template <typename... A>
    explicit Modalni(A&&... a)
        : m_d(new D(std::forward<A>(a)...))
    {
    }
    ~Modalni() { delete m_d.data(); }
    Modalni(const Modalni&) = delete;
    Modalni& operator=(const Modalni&) = delete;

    D* operator->() const { return m_d.data(); }
    D& operator*() const { return *m_d; }

    // The dialog's result code (QDialog::Accepted, Rejected or its own), or nullopt.
    std::optional<int> ukaz() { return ukaz(prompts()); }
    // The same through the given prompts (an implementation showing its own boxes).
    std::optional<int> ukaz(Prompts& p)
    {
        if (!m_d)
            return std::nullopt;
        const int r = p.modalne(*m_d);
        if (!m_d)
            return std::nullopt;
        return r;
    }

private:
    QPointer<D> m_d;
};
