#pragma once

#include "catalogues/ui/editorciselniku.h"
#include "catalogues/ui/seznamciselniku.h"

// The list windows and edit dialogs of the six catalogues, each a configuration of the
// shared list window and edit dialog, with its public members under its own names.

// The description of a catalogue's list window: its names, columns, size and popup family.
const SeznamCiselniku::Popis& popisSeznamu(ciselniky::Druh druh);

class frmPracGrid : public SeznamCiselniku {
public:
    explicit frmPracGrid(Relace& relace, QWidget* parent = nullptr);
    QString AktivniPracovnik() const { return Aktivni(); }
    void setAktivniPracovnik(const QString& k) { setAktivni(k); }
};

class frmNebezpeciKateGrd : public SeznamCiselniku {
public:
    explicit frmNebezpeciKateGrd(Relace& relace, QWidget* parent = nullptr);
    QString AktivniKategorie() const { return Aktivni(); }
    void setAktivniKategorie(const QString& k) { setAktivni(k); }
};

class frmNebezpeciDruhGrd : public SeznamCiselniku {
public:
    explicit frmNebezpeciDruhGrd(Relace& relace, QWidget* parent = nullptr);
    QString AktivniDruh() const { return Aktivni(); }
    void setAktivniDruh(const QString& k) { setAktivni(k); }
    QString& SelFixDruh() { return SelFix; }
};

class frmPoskozeniGrd : public SeznamCiselniku {
public:
    explicit frmPoskozeniGrd(Relace& relace, QWidget* parent = nullptr);
    QString AktivniPoskozeni() const { return Aktivni(); }
    void setAktivniPoskozeni(const QString& k) { setAktivni(k); }
};

class frmOOPGrd : public SeznamCiselniku {
public:
    explicit frmOOPGrd(Relace& relace, QWidget* parent = nullptr);
    QString AktivniOop() const { return Aktivni(); }
    void setAktivniOop(const QString& k) { setAktivni(k); }
};

class frmTypGrd : public SeznamCiselniku {
public:
    explicit frmTypGrd(Relace& relace, QWidget* parent = nullptr);
    QString AktivniTyp() const { return Aktivni(); }
    void setAktivniTyp(const QString& k) { setAktivni(k); }
    QString& SelFixTyp() { return SelFix; }
};

class frmPrac : public EditorCiselniku {
public:
    explicit frmPrac(Relace& relace, QWidget* parent = nullptr);
};

class frmNebezpeciKate : public EditorCiselniku {
public:
    explicit frmNebezpeciKate(Relace& relace, QWidget* parent = nullptr);
};

class frmNebezpeciDruh : public EditorCiselniku {
public:
    explicit frmNebezpeciDruh(Relace& relace, QWidget* parent = nullptr);
};

class frmPoskozeni : public EditorCiselniku {
public:
    explicit frmPoskozeni(Relace& relace, QWidget* parent = nullptr);
};

class frmOOP : public EditorCiselniku {
public:
    explicit frmOOP(Relace& relace, QWidget* parent = nullptr);
};

class frmTyp : public EditorCiselniku {
public:
    explicit frmTyp(Relace& relace, QWidget* parent = nullptr);
};
