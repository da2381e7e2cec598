#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// A workbook built in memory and written once, as an .xlsx file, when it is complete. The
// exports fill cells and format ranges in any order; the file format wants each row
// written once, so everything is gathered here first. Rows and columns count from 0.
namespace sesit {

enum class Vodorovne : std::uint8_t { Vychozi, Vlevo, NaStred };
enum class Svisle : std::uint8_t { Vychozi, Nahore, NaStred };

// Edges of a cell's frame (thin, automatic colour).
enum Okraj : std::uint8_t { Vlevo = 1, Nahore = 2, Dole = 4, Vpravo = 8, Vsechny = 15 };

// The look of one cell. Equal looks share one format in the written file.
struct Styl {
    bool tucne = false;
    bool zalomit = false;
    Vodorovne vodorovne = Vodorovne::Vychozi;
    Svisle svisle = Svisle::Vychozi;
    std::uint8_t okraje = 0;   // Okraj bits
    std::uint8_t velikost = 0; // points; 0 = the workbook's default font size
    std::uint16_t pismo = 0;   // index into Sesit::pisma(); 0 = the default font
    std::uint32_t vypln = 0;   // 0xRRGGBB | VYPLNENO; 0 = no fill

    static constexpr std::uint32_t VYPLNENO = 0x1000000;
    bool operator==(const Styl&) const = default;
};

// The pale blue of headers and labels (colour 37 of the classic palette).
inline constexpr std::uint32_t SVETLE_MODRA = 0x99CCFF;

// A change of the look, applied to every cell of a range: only what is set changes.
struct Zmena {
    std::optional<bool> tucne, zalomit;
    std::optional<Vodorovne> vodorovne;
    std::optional<Svisle> svisle;
    std::uint8_t pridatOkraje = 0;
    std::optional<std::uint8_t> velikost;
    std::optional<QString> pismo;
    std::optional<std::uint32_t> vypln; // RGB
};

struct Bunka {
    enum class Druh : std::uint8_t { Prazdna, Text, Cislo, Datum };
    Druh druh = Druh::Prazdna;
    bool maStyl = false;
    Styl styl;
    QString text;
    double cislo = 0;
    QDate datum;
};

struct Oblast {
    int r1, c1, r2, c2;
};

struct Sloupec {
    double sirka = -1; // character units; < 0 = default
    bool skryty = false;
    bool maStyl = false;
    Styl styl;
};

class Sesit;

class List {
public:
    explicit List(Sesit& sesit, const QString& nazev);

    const QString& nazev() const { return m_nazev; }

    // Cells. A text is always stored as a text, whatever it looks like.
    void text(int r, int c, const QString& t);
    void cislo(int r, int c, double v);
    void datum(int r, int c, const QDate& d); // an invalid date leaves the cell empty
    void vymaz(int r, int c);

    void zmenStyl(const Oblast& o, const Zmena& z);
    // The frame of a block: every cell of the range gets all four thin edges, so the
    // outline and the lines between rows and columns are drawn.
    void oramuj(const Oblast& o);
    void sluc(const Oblast& o);

    void sirkaSloupce(int c, double sirka);
    double sirkaSloupce(int c) const; // < 0 when not set
    void skryjSloupec(int c);
    void stylSloupce(int c, const Zmena& z);
    void vyskaRadku(int r, double body);
    // A manual page break above row r.
    void zalomStranku(int r);
    // Rows first..last repeated at the top of every printed page.
    void tiskoveTituly(int prvni, int posledni);
    void zahlaviZapati(const QString& zahlavi, const QString& zapati);
    void vyber(int r, int c);

    // Reading back (tests and the writer).
    const Bunka* bunka(int r, int c) const;
    int pocetRadku() const { return int(m_radky.size()); }
    const std::vector<Oblast>& slouceni() const { return m_slouceni; }
    const std::vector<int>& zlomy() const { return m_zlomy; }
    const std::map<int, Sloupec>& sloupce() const { return m_sloupce; }
    const std::map<int, double>& vysky() const { return m_vysky; }
    std::pair<int, int> vybrana() const { return m_vyber; }
    std::pair<int, int> tituly() const { return m_tituly; }
    const QString& zahlavi() const { return m_zahlavi; }
    const QString& zapati() const { return m_zapati; }
    const std::vector<Bunka>& radek(int r) const { return m_radky[std::size_t(r)]; }

private:
    Bunka& misto(int r, int c);
    void uprav(Styl& s, const Zmena& z);

    Sesit& m_sesit;
    QString m_nazev;
    std::vector<std::vector<Bunka>> m_radky;
    std::vector<Oblast> m_slouceni;
    std::vector<int> m_zlomy;
    std::map<int, Sloupec> m_sloupce;
    std::map<int, double> m_vysky;
    std::pair<int, int> m_vyber{0, 0};
    std::pair<int, int> m_tituly{-1, -1};
    QString m_zahlavi, m_zapati;
};

class Sesit {
public:
    Sesit();
    ~Sesit();
    Sesit(const Sesit&) = delete;
    Sesit& operator=(const Sesit&) = delete;

    // A new sheet in front of the active one; it becomes the active sheet.
    List& pridejList(const QString& nazev);
    // Removes a sheet; false when there is no such sheet or it is the only one.
    bool odeberList(const QString& nazev);
    List* list(const QString& nazev);
    List& aktivni();
    std::vector<List*> listy() const; // in the workbook's order
    QStringList nazvyListu() const;

    // Index of a font name for Styl::pismo.
    std::uint16_t pismo(const QString& nazev);
    const QStringList& pisma() const { return m_pisma; }

    // Writes the workbook to `cesta`: first under a temporary name in the same folder,
    // renamed over `cesta` only when complete, so a failure never leaves a half-written
    // file or destroys an older one. Returns "" on success, else the reason.
    QString uloz(const QString& cesta) const;

    // The row height in points that a text needs when it wraps in a column of the given
    // width (character units) in the default font: the file format has no automatic fit.
    static double vyskaTextu(const QString& text, double sirkaSloupce);

private:
    std::vector<std::unique_ptr<List>> m_listy;
    int m_aktivni = -1;
    QStringList m_pisma;
};

} // namespace sesit
