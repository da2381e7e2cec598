#pragma once

#include <QByteArray>
#include <QList>

// Zips made by the tests: as the workbook library writes them, or damaged on purpose.

struct Cast {
    QByteArray jmeno, obsah;
    bool ulozena = false; // in deflate's stored blocks, which give the data's length exactly
};

// What is done to a zip of the parts after it is made.
enum class Zasah {
    Zadny,
    Checksum,
    Velikost,
    Data,
    DataNavic,       // a byte after the deflated data, counted in its length
    PodpisHlavicky,  // of the part's own header
    PodpisZaznamu,   // of the part's directory record
    SmetiVAdresari,  // a byte after the directory's records, counted in its length
    MezeraPredKoncem, // a byte between the directory and the end record
    Zkraceny,
    BajtNavic,
    Poznamka,
    Zip64Velikosti,   // every size and offset of the directory in its zip64 field
    Zip64BezPole,     // sizes that point to a zip64 field that is not there
    Zip64PoleKratke,  // a zip64 field without the header's offset that the record says is there
    Zip64PoleVPoznamce, // the same, with that offset in the record's comment right after it
    // The end record in its zip64 form too, pointed to by the end record's offset, number of
    // records or directory length
    Zip64Konec,
    Zip64KonecPocet,
    Zip64KonecDelka,
    // That form damaged
    Zip64OdkazJinam,  // its locator pointing a byte off
    Zip64PodpisKonce,
    Zip64DelkaKonce,
    Zip64AdresarJinde, // its directory's offset a byte off
    Zip64AdresarDelsi, // its directory longer than the file, its offset that length before the form
    Zip64Mezera,       // a byte between the directory and that form, which points to both rightly
    Zip64Hlavicka,    // the sizes of every part's own header in its zip64 field
    // The part's own header saying other than the directory
    HlavickaKomprimovano,
    HlavickaVelikost,
    HlavickaChecksum,
    HlavickaJmeno
};

// A zip of the parts as the workbook library writes one (each part deflated), then `zasah`
// done to it; the first part takes the damage of its checksum, size or data.
QByteArray zip(const QList<Cast>& casti, Zasah zasah = Zasah::Zadny);
