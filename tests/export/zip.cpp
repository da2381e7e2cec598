/*
 * Builds a zip in memory from the given parts, with Zasah choosing one way to damage it so that a
 * reader can be tested against it. Each part is deflated, or wrapped in a single stored deflate
 * block, and written with a local header; a directory entry for it is built at the same time. The
 * directory, an optional zip64 end record with its locator, and the end record follow the data.
 * Most kinds of damage touch only the first part, or only its local header, so that it disagrees
 * with its directory entry.
 */
#include "zip.h"

#include <zlib.h>

namespace {


// Little-endian, as zip stores its fields; only the low 16 bits of `v` are written.
void u16(QByteArray& d, int v)
{
    d.append(char(v & 0xFF));
    d.append(char(v >> 8 & 0xFF));
}

void u32(QByteArray& d, quint32 v)
{
    u16(d, int(v & 0xFFFF));
    u16(d, int(v >> 16));
}

// `d` (at most 0xFFFF bytes) in one stored block: 5 bytes more than it holds.
QByteArray ulozena(const QByteArray& d)
{
    QByteArray v;
    // The block header sets the final-block bit with the stored type. The length and its ones'
    // complement follow, so the result is still a deflate stream and method 8 stays correct.
    v.append(char(1)); // the last block, stored
    u16(v, int(d.size()));
    u16(v, int(~d.size() & 0xFFFF));
    return v + d;
}

void u64(QByteArray& d, quint64 v)
{
    u32(d, quint32(v));
    u32(d, quint32(v >> 32));
}

QByteArray deflate(const QByteArray& d)
{
    z_stream s{};
    // Raw deflate with no zlib header, as zip expects.
    deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives enough room for one Z_FINISH call to finish the stream; the buffer is
    // then trimmed to total_out.
    QByteArray ven(qsizetype(deflateBound(&s, uLong(d.size()))), '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(d.constData()));
    s.avail_in = uInt(d.size());
    s.next_out = reinterpret_cast<Bytef*>(ven.data());
    s.avail_out = uInt(ven.size());
    deflate(&s, Z_FINISH);
    ven.resize(qsizetype(s.total_out));
    deflateEnd(&s);
    return ven;
}

} // namespace

QByteArray zip(const QList<Cast>& casti, Zasah zasah)
{
    QByteArray soubor, adresar;
    for (qsizetype i = 0; i < casti.size(); ++i) {
        const Cast& c = casti[i];
        QByteArray data = c.ulozena ? ulozena(c.obsah) : deflate(c.obsah);
        // The checksum covers the content before compression, whatever the method.
        quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(c.obsah.constData()), uInt(c.obsah.size())));
        quint32 velikost = quint32(c.obsah.size());
        if (i == 0 && zasah == Zasah::Checksum)
            crc ^= 1;
        if (i == 0 && zasah == Zasah::Velikost)
            ++velikost;
        if (i == 0 && zasah == Zasah::Data)
            data[data.size() / 2] = char(data[data.size() / 2] ^ 0x55);
        if (i == 0 && zasah == Zasah::DataNavic)
            data += '\0';
        // The local header's offset, recorded in the directory entry or its zip64 field.
        const quint32 hlavicka = quint32(soubor.size());
        const bool kratke = zasah == Zasah::Zip64PoleKratke || zasah == Zasah::Zip64PoleVPoznamce;
        const bool zip64 = zasah == Zasah::Zip64Velikosti || zasah == Zasah::Zip64BezPole || kratke;
        QByteArray pole64, poznamka64;
        if (zasah == Zasah::Zip64Velikosti || kratke) {
            // Another writer's field first: the zip64 field is found by its id.
            u16(pole64, 0x5455);
            u16(pole64, 5);
            pole64 += QByteArray(5, '\x01');
            // The zip64 field with id 1 declares 24 bytes. In the short variants only the two
            // sizes follow, and with Zasah::Zip64PoleVPoznamce the header offset goes into the
            // entry's comment instead, right after the field.
            u16(pole64, 1);
            u16(pole64, 24);
            u64(pole64, velikost);
            u64(pole64, quint64(data.size()));
            if (!kratke)
                u64(pole64, hlavicka);
            else if (zasah == Zasah::Zip64PoleVPoznamce)
                u64(poznamka64, hlavicka);
        }
        QByteArray hlavicka64;
        if (zasah == Zasah::Zip64Hlavicka) {
            u16(hlavicka64, 1);
            u16(hlavicka64, 16);
            u64(hlavicka64, velikost);
            u64(hlavicka64, quint64(data.size()));
        }
        const auto spolecne = [&](bool adresar) {
            // Only the first part's local header takes the Hlavicka damage, so that it disagrees
            // with its directory entry.
            const bool jinak = !adresar && i == 0;
            // The directory entry uses 0xFFFFFFFF sizes in the zip64 variants; the local header
            // uses them only with Zasah::Zip64Hlavicka.
            const bool v64 = adresar ? zip64 : zasah == Zasah::Zip64Hlavicka;
            QByteArray v;
            u16(v, 20);
            u16(v, 0);
            // Method 8 for every part, including the stored blocks, which are themselves deflate
            // streams.
            u16(v, Z_DEFLATED);
            u32(v, 0); // time and date
            u32(v, crc ^ (jinak && zasah == Zasah::HlavickaChecksum ? 1 : 0));
            u32(v, v64 ? 0xFFFFFFFF : quint32(data.size()) + (jinak && zasah == Zasah::HlavickaKomprimovano ? 1 : 0));
            u32(v, v64 ? 0xFFFFFFFF : velikost + (jinak && zasah == Zasah::HlavickaVelikost ? 1 : 0));
            u16(v, int(c.jmeno.size()));
            u16(v, int((adresar ? pole64 : hlavicka64).size()));
            return v;
        };
        QByteArray jmenoHlavicky = c.jmeno;
        if (i == 0 && zasah == Zasah::HlavickaJmeno)
            jmenoHlavicky[0] = char(jmenoHlavicky[0] ^ 0x20);
        u32(soubor, i == 0 && zasah == Zasah::PodpisHlavicky ? 0x04034b51 : 0x04034b50);
        soubor += spolecne(false) + jmenoHlavicky + hlavicka64 + data;
        u32(adresar, i == 0 && zasah == Zasah::PodpisZaznamu ? 0x02014b51 : 0x02014b50);
        // The "version made by" field, which only the directory entry has.
        u16(adresar, 20);
        adresar += spolecne(true);
        u16(adresar, int(poznamka64.size())); // comment
        u16(adresar, 0); // disk
        // Internal attributes, then external attributes.
        u16(adresar, 0);
        u32(adresar, 0);
        u32(adresar, zip64 ? 0xFFFFFFFF : hlavicka);
        adresar += c.jmeno + pole64 + poznamka64;
    }
    // A 12-byte comment that begins with the same four bytes as the end record's signature.
    const QByteArray poznamka = zasah == Zasah::Poznamka ? QByteArray("PK\x05\x06 nothing") : QByteArray();
    if (zasah == Zasah::SmetiVAdresari)
        adresar += 'x';
    const quint32 zacatek = quint32(soubor.size());
    soubor += adresar;
    if (zasah == Zasah::MezeraPredKoncem)
        soubor += 'x';
    // Takes the Zasah values declared from Zip64Konec to Zip64Mezera.
    const bool konec64 = zasah >= Zasah::Zip64Konec && zasah <= Zasah::Zip64Mezera;
    if (zasah == Zasah::Zip64Mezera)
        soubor += 'x';
    if (konec64) {
        const quint64 zaznam64 = quint64(soubor.size());
        u32(soubor, zasah == Zasah::Zip64PodpisKonce ? 0x06064b51 : 0x06064b50);
        // The size of the rest of the record, 44 bytes; 45 under Zasah::Zip64DelkaKonce.
        u64(soubor, zasah == Zasah::Zip64DelkaKonce ? 45 : 44);
        u16(soubor, 45);
        u16(soubor, 45);
        u32(soubor, 0);
        u32(soubor, 0);
        u64(soubor, quint64(casti.size()));
        u64(soubor, quint64(casti.size()));
        // A length that no memory holds: read, it would be allocated.
        const quint64 delka = zasah == Zasah::Zip64AdresarDelsi ? quint64(1) << 62 : quint64(adresar.size());
        u64(soubor, delka);
        // Under Zasah::Zip64AdresarDelsi the offset wraps modulo 2^64, so that offset + length
        // still lands on this record.
        u64(soubor, zasah == Zasah::Zip64AdresarDelsi ? zaznam64 - delka : zacatek + (zasah == Zasah::Zip64AdresarJinde ? 1 : 0));
        // The zip64 locator: disk 0, the offset of the zip64 record, and one disk in total.
        u32(soubor, 0x07064b50);
        u32(soubor, 0);
        u64(soubor, zaznam64 + (zasah == Zasah::Zip64OdkazJinam ? 1 : 0));
        u32(soubor, 1);
    }
    // Which field of the end record points to the zip64 form; every one where that form is
    // damaged.
    const bool vse64 = konec64 && zasah != Zasah::Zip64KonecPocet && zasah != Zasah::Zip64KonecDelka;
    const bool pocet64 = konec64 && zasah != Zasah::Zip64Konec && zasah != Zasah::Zip64KonecDelka;
    const bool delka64 = konec64 && zasah != Zasah::Zip64Konec && zasah != Zasah::Zip64KonecPocet;
    u32(soubor, 0x06054b50);
    u16(soubor, 0);
    u16(soubor, 0);
    u16(soubor, pocet64 ? 0xFFFF : int(casti.size()));
    u16(soubor, pocet64 ? 0xFFFF : int(casti.size()));
    u32(soubor, delka64 ? 0xFFFFFFFF : quint32(adresar.size()));
    // 0xFFFFFFFF marks a field as given in the zip64 record.
    u32(soubor, vse64 ? 0xFFFFFFFF : zacatek);
    u16(soubor, int(poznamka.size()));
    soubor += poznamka;
    if (zasah == Zasah::Zkraceny)
        soubor.chop(1);
    if (zasah == Zasah::BajtNavic)
        soubor += 'x';
    return soubor;
}
