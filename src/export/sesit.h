#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kdb {
class ZamekCile;
}

struct lxw_workbook;
struct lxw_worksheet;

// A workbook written straight to its file, sheet by sheet and row by row, so that its size
// does not depend on how much of it is held in memory. A sheet keeps only the rows that
// may still change; once the export says a row is final (List::odesli), the row goes to
// the file and cannot be touched again. Rows and columns count from 0.
//
// The file is built in a folder of its own beside the target, which only this user can
// enter, and takes the target's place in one rename when it is complete and on the disk
// (kdb::umisteni): nobody sees half a workbook, an older file survives every failure up to
// the rename, and nobody can redirect the writing.
namespace sesit {

// Rows a sheet holds.
inline constexpr qint64 POCET_RADKU = 1048576;
// Characters a cell holds, as the file holds them (an escaped character counts as its run).
inline constexpr qsizetype ZNAKU_BUNKY = 32767;
// The end of a text that was cut to what its cell holds.
inline constexpr char16_t KONEC_ZKRACENEHO = u'\u2026';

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

// The user's sentence of a workbook `soubor` that could not be written, with the reason
// when one is known.
QString textNezdaru(const QString& soubor, const QString& duvod = QString());

// Whether a cell holds `v` as a number that every reader takes for `v` itself. The library
// writes 16 significant digits ("%.16G"): an infinity or NaN becomes "INF" or "NAN", which
// Excel and openpyxl refuse for the whole file, the digits of the largest doubles round past
// the largest double, and a number that needs 17 digits (an id such as 10000000000000002)
// would read back as another one.
bool drziCislo(double v);

// The address of a cell as the file format names it: "B12" for row 11 and column 1 (both
// from 0).
QString adresaBunky(int r, int c);

// Why a workbook was not written. The target is never touched on any of these, but for a
// folder that could not be synced once the workbook had taken its name (Zapis,
// kdb::zpravy::neulozeneJmeno()): the new file is then in the target's place, not known to be on
// the disk.
class Chyba : public std::runtime_error {
public:
    enum class Druh {
        Zapis,               // the file could not be made or written, or its name is one of a file
                             // beside a database file (text(): the user's sentence)
        NeniSoubor,          // the target is a folder, device, FIFO or socket
        ChranenyProtiZapisu, // the existing target is write protected
        Pouzivany,           // the target is a database file open in some copy of the program
                             // (kdb::ZamekCile)
        Preteceni,           // a sheet would need more rows than it holds (radku(): how many)
        PlnyDisk,            // no room left on the target's disk (text(): the user's sentence)
    };
    Chyba(Druh druh, const QString& text, qint64 radku = 0);
    Druh druh() const { return m_druh; }
    QString text() const { return m_text; }
    qint64 radku() const { return m_radku; }

private:
    Druh m_druh;
    QString m_text;
    qint64 m_radku;
};

// The steps of finishing a workbook (Sesit::dokonci), in their order: the file is written,
// read back, and put in the target's place (synced, renamed, its folder synced).
enum class Krok { Zapis, Kontrola, Umisteni };

// What the finishing of a workbook tells as it goes. Either member may be empty.
struct PrubehDokonceni {
    std::function<void(Krok)> krok; // a step begins
    // Called as each of the first two steps begins and then as its reading and writing moves
    // on, never in the last step: the file is synced and takes the target's place in one
    // rename, calls that cannot be cut into pieces.
    std::function<void()> dopust;
};

class Sesit;
class PomocneSoubory;
struct ZadaniListu;
struct ZadaniSesitu;

class List {
public:
    List(Sesit& sesit, const QString& nazev, lxw_worksheet* ws);
    ~List();

    const QString& nazev() const { return m_nazev; }

    // Cells of rows that are not written yet. A text is always stored as a text, whatever
    // it looks like, and reads back as given, whatever characters it holds; one longer than
    // a cell holds is cut to fit and ends in KONEC_ZKRACENEHO (Sesit::zkraceni). A row past the
    // sheet's end throws Chyba (Preteceni); a row already written is a fault of the caller
    // (std::logic_error).
    void text(int r, int c, const QString& t);
    // A number that the file cannot hold as itself (drziCislo()) is written as its text,
    // in full: "inf", "-inf", "nan", "10000000000000002".
    void cislo(int r, int c, double v);
    void datum(int r, int c, const QDate& d); // an invalid date leaves the cell empty
    void vymaz(int r, int c);
    // The value of cell (r, from) in cell (r, to) as well, with its type; the look of
    // (r, to) stays.
    void kopiruj(int r, int odkud, int kam);

    void zmenStyl(const Oblast& o, const Zmena& z);
    // The frame of a block: every cell of the range gets all four thin edges, so the
    // outline and the lines between rows and columns are drawn.
    void oramuj(const Oblast& o);
    // Merges cells of one row.
    void sluc(const Oblast& o);

    // Columns: any time before the workbook is finished. A column's look also goes to the
    // cells of the rows not yet written, and to every cell made in it afterwards.
    void sirkaSloupce(int c, double sirka);
    double sirkaSloupce(int c) const; // < 0 when not set
    void skryjSloupec(int c);
    void stylSloupce(int c, const Zmena& z);
    // Heights above the format's 409 points are written as 409.
    void vyskaRadku(int r, double body);
    // A manual page break above row r; the format keeps the first 1023 of a sheet.
    void zalomStranku(int r);
    // Rows first..last repeated at the top of every printed page.
    void tiskoveTituly(int prvni, int posledni);
    void zahlaviZapati(const QString& zahlavi, const QString& zapati);
    void vyber(int r, int c);

    std::pair<int, int> tituly() const { return m_tituly; }
    const QString& zahlavi() const { return m_zahlavi; }
    const QString& zapati() const { return m_zapati; }

    // Writes the rows above `r` to the file; they are final from now on. Throws Chyba.
    void odesli(int r);
    // The first row that is not written yet.
    int odeslano() const { return m_odeslano; }

private:
    friend class Sesit;
    struct Radek {
        std::vector<Bunka> bunky;
        std::vector<std::pair<int, int>> slouceni; // columns from..to
        double vyska = -1;
    };
    Radek& radek(int r);
    Bunka& misto(int r, int c);
    void uprav(Styl& s, const Zmena& z);
    void nastavSloupec(int c);
    void zapisRadek(int r, const Radek& radek);
    // Throws the user's sentence of the library's failure `e`, if any, or of a write of the
    // rows that failed in the library's temporary: the library goes on without noticing.
    void overZapis(int e) const;
    void dokonci();
    // What the file must show of this sheet (celistvost()), once it is finished.
    ZadaniListu zadani() const;

    Sesit& m_sesit;
    QString m_nazev;
    lxw_worksheet* m_ws; // the file's sheet
    int m_odeslano = 0;
    qint64 m_delkaRadku = 0; // the bytes of the rows in the library's temporary, once finished
    qint64 m_slouceni = 0; // merges asked for
    std::deque<Radek> m_radky; // the rows from m_odeslano on
    std::vector<std::uint32_t> m_zlomy;
    std::map<int, Sloupec> m_sloupce;
    std::pair<int, int> m_vyber{0, 0};
    std::pair<int, int> m_tituly{-1, -1};
    QString m_zahlavi, m_zapati;
};

class Sesit {
public:
    // A workbook for the file `cesta`; nothing is made before zacni().
    explicit Sesit(const QString& cesta);
    // Without dokonci() nothing of the workbook stays: the target is as it was.
    ~Sesit();
    Sesit(const Sesit&) = delete;
    Sesit& operator=(const Sesit&) = delete;

    const QString& cesta() const { return m_cesta; }

    // Checks the target (the checks of overCil), clears what interrupted workbooks left
    // in its folder, and makes the workbook with these sheets in this order; `aktivni`
    // is the sheet shown when the file is opened. Throws Chyba.
    void zacni(const QStringList& listy, int aktivni = 0);
    bool zacato() const { return m_wb != nullptr; }

    List* list(const QString& nazev);
    std::vector<List*> listy() const;

    // Index of a font name for Styl::pismo.
    std::uint16_t pismo(const QString& nazev);
    const QStringList& pisma() const { return m_pisma; }

    // Writes the rest of every sheet, closes the file, reads it back and puts it in the
    // target's place, telling `prubeh` of each step. Throws Chyba; the target is then as it
    // was (see Chyba for the one exception).
    void dokonci(const PrubehDokonceni& prubeh = {});
    // Drops what was written, with the private folder: the target stays as it was.
    void zahod();

    // The texts written shortened because their cells could not hold them.
    struct Zkraceni {
        int pocet = 0;
        QString list, bunka; // the first one: its sheet and its cell's address ("B12")
    };
    const Zkraceni& zkraceni() const { return m_zkraceni; }

    // Whether a workbook may take the place of `cesta`: a missing file or a regular file
    // that is not write protected (no write bit at all protects it even from a user whom
    // the system lets write anything), neither a database that some copy of the program has
    // open nor a name of a file beside a database file: the checks of replacing a database
    // file (kdb::ZamekCile). Throws Chyba (NeniSoubor, ChranenyProtiZapisu, Pouzivany, Zapis).
    static void overCil(const QString& cesta);

    // Removes from `slozka` the folders that interrupted workbooks of this user left
    // behind (".<target>.kalvem-XXXXXX"), when they are older than a minute and no running
    // export holds them.
    static void uklid(const QString& slozka);

    // Whether the library must write the workbook of these sheets in the zip64 form
    // (potrebujeZip64); tests put another estimate here.
    static bool (*odhadZip64)(const std::vector<ZadaniListu>& listy);
    // When set, called with the path of the closed file before it is read back: tests put
    // here what a disk that loses writes without a word would leave of it.
    static void (*zavreno)(const QByteArray& soubor);

    // The row height in points that a text needs when it wraps in a column of the given
    // width (character units) in the default font: the file format has no automatic fit.
    static double vyskaTextu(const QString& text, double sirkaSloupce);

private:
    // The locks of kdb::ZamekCile on `cesta`; its refusals as Chyba.
    static std::unique_ptr<kdb::ZamekCile> zamkniCil(const QString& cesta);
    void zaznamenejZkraceni(const QString& list, const QString& bunka);
    // Throws Chyba unless the closed file reads back whole, as celistvost() says; `dopust`
    // as the reading moves on.
    void overSoubor(const ZadaniSesitu& zadani, const std::function<void()>& dopust) const;
    friend class List;
    struct Formaty;

    QString m_cesta;
    QString m_slozka; // the private folder
    int m_fdSlozky = -1;
    QByteArray m_tmp; // the folder as the library reaches it
    std::unique_ptr<PomocneSoubory> m_pomocne; // the library's temporaries in it
    lxw_workbook* m_wb = nullptr;
    std::unique_ptr<Formaty> m_formaty;
    std::vector<std::unique_ptr<List>> m_listy;
    QStringList m_pisma;
    Zkraceni m_zkraceni;
};

} // namespace sesit
