#pragma once

#include "core/komunikace.h"

#include <QString>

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

    // Shows a dialog modally and returns its result code (QDialog::Accepted/Rejected).
    virtual int modalne(QDialog& dialog) = 0;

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
