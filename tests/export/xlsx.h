#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <utility>

#include <vector>

// Reads a written .xlsx back for the tests: the zip container, the sheets' cells, merges,
// columns, rows, page breaks and the look of each cell, as the file holds them.
namespace xlsx {

struct Styl {
    bool tucne = false;
    double velikost = 11;
    QString pismo;
    QString vypln;   // "99CCFF" for a solid fill, "" for none
    QString okraje;  // the thin edges present, as letters of "LTBR"
    QString vodorovne, svisle;
    bool zalomit = false;
    QString formatCisla; // "" for the general format
};

struct Bunka {
    enum class Druh { Zadna, Text, Cislo, Prazdna };
    Druh druh = Druh::Zadna;
    QString text;   // the text, or the number as written
    double cislo = 0;
    int styl = 0;
};

struct List {
    QString nazev;
    QMap<QString, Bunka> bunky; // by address "A1"
    QStringList slouceni;       // "A1:D1"
    QMap<int, double> vysky;    // row (from 1) -> height in points
    QMap<int, double> sirky;    // column (from 0) -> width
    QMap<int, bool> skryte;     // column (from 0) hidden
    QList<int> zlomy;           // the ids of the manual breaks (the last row of each page)
    QString vyber;              // the active cell
    bool aktivni = false;
    int posledniRadek = 0;
};

class Sesit {
public:
    // Empty text on success, else what failed.
    QString nacti(const QString& cesta);

    QStringList nazvy() const;
    const List* list(const QString& nazev) const;
    const Styl& styl(const Bunka& b) const;
    // The value of a cell: texts as written, numbers in short form, dates as "d:dd.MM.yyyy";
    // "<none>" when the cell is not in the file.
    QString hodnota(const QString& list, const QString& adresa) const;
    const Bunka* bunka(const QString& list, const QString& adresa) const;
    const Styl* stylBunky(const QString& list, const QString& adresa) const;
    // The texts of one row, columns A.. up to `pocet`.
    QStringList radek(const QString& list, int r, int pocet) const;

private:
    QMap<QString, QByteArray> m_soubory;
    std::vector<List> m_listy;
    std::vector<Styl> m_styly;
    QStringList m_retezce;
};

QString adresa(int sloupec, int radek); // (0, 1) -> "A1"

// The parts of a zip, unpacked, in the order of its directory; empty text on success, else
// what failed.
QString casti(const QByteArray& zip, QList<std::pair<QString, QByteArray>>& ven);

} // namespace xlsx
