#include "tst_celistvost.h"

#include "export/celistvost.h"
#include "export/sesit.h"
#include "support/testprostredi.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <zlib.h>

#include <fcntl.h>
#include <unistd.h>

struct Cast {
    QByteArray jmeno, obsah;
    bool ulozena = false; // in deflate's stored blocks, which give the data's length exactly
};
Q_DECLARE_METATYPE(sesit::ZadaniListu)
namespace {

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
    Zip64Mezera,       // a byte between the directory and that form, which points to both rightly
    Zip64Hlavicka,    // the sizes of every part's own header in its zip64 field
    // The part's own header saying other than the directory
    HlavickaKomprimovano,
    HlavickaVelikost,
    HlavickaChecksum,
    HlavickaJmeno
};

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
    deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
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

// A zip of the parts as the workbook library writes one (each part deflated), then `zasah`
// done to it; the first part takes the damage of its checksum, size or data.
QByteArray zip(const QList<Cast>& casti, Zasah zasah)
{
    QByteArray soubor, adresar;
    for (qsizetype i = 0; i < casti.size(); ++i) {
        const Cast& c = casti[i];
        QByteArray data = c.ulozena ? ulozena(c.obsah) : deflate(c.obsah);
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
        const quint32 hlavicka = quint32(soubor.size());
        const bool kratke = zasah == Zasah::Zip64PoleKratke || zasah == Zasah::Zip64PoleVPoznamce;
        const bool zip64 = zasah == Zasah::Zip64Velikosti || zasah == Zasah::Zip64BezPole || kratke;
        QByteArray pole64, poznamka64;
        if (zasah == Zasah::Zip64Velikosti || kratke) {
            // Another writer's field first: the zip64 field is found by its id.
            u16(pole64, 0x5455);
            u16(pole64, 5);
            pole64 += QByteArray(5, '\x01');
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
            const bool jinak = !adresar && i == 0;
            const bool v64 = adresar ? zip64 : zasah == Zasah::Zip64Hlavicka;
            QByteArray v;
            u16(v, 20);
            u16(v, 0);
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
        u16(adresar, 20);
        adresar += spolecne(true);
        u16(adresar, int(poznamka64.size())); // comment
        u16(adresar, 0); // disk
        u16(adresar, 0);
        u32(adresar, 0);
        u32(adresar, zip64 ? 0xFFFFFFFF : hlavicka);
        adresar += c.jmeno + pole64 + poznamka64;
    }
    const QByteArray poznamka = zasah == Zasah::Poznamka ? QByteArray("PK\x05\x06 nothing") : QByteArray();
    if (zasah == Zasah::SmetiVAdresari)
        adresar += 'x';
    const quint32 zacatek = quint32(soubor.size());
    soubor += adresar;
    if (zasah == Zasah::MezeraPredKoncem)
        soubor += 'x';
    const bool konec64 = zasah >= Zasah::Zip64Konec && zasah <= Zasah::Zip64Mezera;
    if (zasah == Zasah::Zip64Mezera)
        soubor += 'x';
    if (konec64) {
        const quint64 zaznam64 = quint64(soubor.size());
        u32(soubor, zasah == Zasah::Zip64PodpisKonce ? 0x06064b51 : 0x06064b50);
        u64(soubor, zasah == Zasah::Zip64DelkaKonce ? 45 : 44);
        u16(soubor, 45);
        u16(soubor, 45);
        u32(soubor, 0);
        u32(soubor, 0);
        u64(soubor, quint64(casti.size()));
        u64(soubor, quint64(casti.size()));
        u64(soubor, quint64(adresar.size()));
        u64(soubor, zacatek + (zasah == Zasah::Zip64AdresarJinde ? 1 : 0));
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
    u32(soubor, vse64 ? 0xFFFFFFFF : zacatek);
    u16(soubor, int(poznamka.size()));
    soubor += poznamka;
    if (zasah == Zasah::Zkraceny)
        soubor.chop(1);
    if (zasah == Zasah::BajtNavic)
        soubor += 'x';
    return soubor;
}

const QByteArray RADKY = QByteArrayLiteral("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"/>");
const QByteArray LIST1 = QByteArrayLiteral("xl/worksheets/sheet1.xml");
const QByteArray LIST2 = QByteArrayLiteral("xl/worksheets/sheet2.xml");

QByteArray list(const QByteArray& radky)
{
    return QByteArrayLiteral("<?xml version=\"1.0\"?>\n<worksheet><dimension ref=\"A1\"/><sheetData>") + radky +
           QByteArrayLiteral("</sheetData><pageMargins left=\"0.7\"/></worksheet>");
}

const Cast TYPY{QByteArrayLiteral("[Content_Types].xml"),
                QByteArrayLiteral("<Types><Default Extension=\"xml\"/></Types>")};
const QByteArray KNIHA = QByteArrayLiteral("xl/workbook.xml");

// A part of `n` bytes of XML that deflates to a fraction of it.
QByteArray opakovany(qsizetype n) { return "<a>" + QByteArray(n - 7, 'x') + "</a>"; }

// The workbook file made of `casti`, read back.
sesit::Celistvost precti(const QList<Cast>& casti, Zasah zasah, const std::vector<sesit::ZadaniListu>& listy)
{
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("t.xlsx"));
    {
        QFile f(cesta);
        if (!f.open(QIODevice::WriteOnly) || f.write(zip(casti, zasah)) < 0)
            qFatal("the test's workbook cannot be written");
    }
    const int fd = ::open(QFile::encodeName(cesta).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        qFatal("the test's workbook cannot be opened");
    const sesit::Celistvost c = sesit::celistvost(fd, listy);
    ::close(fd);
    return c;
}

} // namespace

void TestCelistvost::soubory_data()
{
    QTest::addColumn<QList<Cast>>("casti");
    QTest::addColumn<int>("zasah");
    QTest::addColumn<QList<qint64>>("radky");
    QTest::addColumn<bool>("cely");
    const Cast l1{LIST1, list(RADKY)};
    const qint64 n = RADKY.size();
    const auto z = [](Zasah x) { return int(x); };
    QTest::newRow("whole") << QList<Cast>{l1, TYPY, {LIST2, list("<row r=\"1\"/>")}} << z(Zasah::Zadny)
                           << QList<qint64>{n, 12} << true;
    QTest::newRow("empty sheet") << QList<Cast>{{LIST1, "<worksheet><sheetData/></worksheet>"}} << z(Zasah::Zadny)
                                 << QList<qint64>{0} << true;
    QTest::newRow("comment after the end record") << QList<Cast>{l1} << z(Zasah::Poznamka) << QList<qint64>{n} << true;
    // Rows lost from the middle of a sheet leave XML that parses.
    QTest::newRow("rows lost") << QList<Cast>{{LIST1, list(RADKY.left(RADKY.indexOf("<row r=\"2\"")))}}
                               << z(Zasah::Zadny) << QList<qint64>{n} << false;
    QTest::newRow("a byte more than streamed") << QList<Cast>{l1} << z(Zasah::Zadny) << QList<qint64>{n - 1} << false;
    QTest::newRow("rows where none were streamed") << QList<Cast>{l1} << z(Zasah::Zadny) << QList<qint64>{0} << false;
    QTest::newRow("no rows where some were streamed")
        << QList<Cast>{{LIST1, "<worksheet><sheetData/></worksheet>"}} << z(Zasah::Zadny) << QList<qint64>{5} << false;
    QTest::newRow("empty part") << QList<Cast>{l1, {TYPY.jmeno, QByteArray()}} << z(Zasah::Zadny)
                                << QList<qint64>{n} << false;
    // Skipping the rows where the sheet says it has none would leave this part whole.
    QTest::newRow("no rows where some were streamed, a short end")
        << QList<Cast>{{LIST1, "<worksheet><sheetData/><a/></worksheet>"}} << z(Zasah::Zadny) << QList<qint64>{4}
        << false;
    QTest::newRow("part cut") << QList<Cast>{l1, {TYPY.jmeno, TYPY.obsah.chopped(9)}} << z(Zasah::Zadny)
                              << QList<qint64>{n} << false;
    QTest::newRow("sheet cut in its rows") << QList<Cast>{{LIST1, list(RADKY).left(70)}} << z(Zasah::Zadny)
                                           << QList<qint64>{n} << false;
    QTest::newRow("rows of no count") << QList<Cast>{l1} << z(Zasah::Zadny) << QList<qint64>{-1} << false;
    QTest::newRow("sheet missing") << QList<Cast>{l1, TYPY} << z(Zasah::Zadny) << QList<qint64>{n, 0} << false;
    QTest::newRow("sheet twice") << QList<Cast>{l1, l1} << z(Zasah::Zadny) << QList<qint64>{n} << false;
    QTest::newRow("sheet past the last") << QList<Cast>{l1, {LIST2, list("")}} << z(Zasah::Zadny)
                                         << QList<qint64>{n} << false;
    QTest::newRow("checksum") << QList<Cast>{TYPY, l1} << z(Zasah::Checksum) << QList<qint64>{n} << false;
    QTest::newRow("size") << QList<Cast>{TYPY, l1} << z(Zasah::Velikost) << QList<qint64>{n} << false;
    QTest::newRow("data") << QList<Cast>{l1} << z(Zasah::Data) << QList<qint64>{n} << false;
    QTest::newRow("a byte after the data") << QList<Cast>{l1, TYPY} << z(Zasah::DataNavic) << QList<qint64>{n} << false;
    QTest::newRow("part header") << QList<Cast>{l1} << z(Zasah::PodpisHlavicky) << QList<qint64>{n} << false;
    QTest::newRow("directory record") << QList<Cast>{l1} << z(Zasah::PodpisZaznamu) << QList<qint64>{n} << false;
    QTest::newRow("a byte after the records") << QList<Cast>{l1} << z(Zasah::SmetiVAdresari) << QList<qint64>{n}
                                              << false;
    QTest::newRow("a byte before the end record")
        << QList<Cast>{l1} << z(Zasah::MezeraPredKoncem) << QList<qint64>{n} << false;
    QTest::newRow("file cut") << QList<Cast>{l1} << z(Zasah::Zkraceny) << QList<qint64>{n} << false;
    QTest::newRow("a byte after the end") << QList<Cast>{l1} << z(Zasah::BajtNavic) << QList<qint64>{n} << false;

    // Parts that unpack to more than inflate's output holds at once, with their last input
    // read long before.
    for (const qsizetype velikost : {65537, 131073, 196609})
        QTest::newRow(qPrintable(QStringLiteral("part of %1 bytes").arg(velikost)))
            << QList<Cast>{l1, {TYPY.jmeno, opakovany(velikost)}} << z(Zasah::Zadny) << QList<qint64>{n} << true;
    // Letters at random pack to more than one piece of input.
    QRandomGenerator g(5);
    QByteArray pismena;
    for (int i = 0; i < 200 * 1024; ++i)
        pismena += char('a' + g.bounded(26));
    QTest::newRow("part of 200 KiB of letters") << QList<Cast>{l1, {TYPY.jmeno, "<a>" + pismena + "</a>"}}
                                                << z(Zasah::Zadny) << QList<qint64>{n} << true;
    const QByteArray mnohoRadku = RADKY.repeated(4000);
    QTest::newRow("rows of 200 KiB") << QList<Cast>{{LIST1, list(mnohoRadku)}} << z(Zasah::Zadny)
                                     << QList<qint64>{mnohoRadku.size()} << true;
    // A stored block 5 bytes longer than its data: the stream ends where its first 64 KiB
    // of input do.
    const Cast presne{TYPY.jmeno, opakovany(64 * 1024 - 5), true};
    QTest::newRow("part ending at 64 KiB") << QList<Cast>{presne, l1} << z(Zasah::Zadny) << QList<qint64>{n} << true;
    QTest::newRow("part ending at 64 KiB, a byte after it")
        << QList<Cast>{presne, l1} << z(Zasah::DataNavic) << QList<qint64>{n} << false;

    QTest::newRow("zip64 sizes and offsets") << QList<Cast>{l1, TYPY} << z(Zasah::Zip64Velikosti)
                                             << QList<qint64>{n} << true;
    QTest::newRow("zip64 sizes without their field")
        << QList<Cast>{l1, TYPY} << z(Zasah::Zip64BezPole) << QList<qint64>{n} << false;
    QTest::newRow("zip64 field without the offset")
        << QList<Cast>{l1, TYPY} << z(Zasah::Zip64PoleKratke) << QList<qint64>{n} << false;
    QTest::newRow("zip64 field without the offset, the comment after it")
        << QList<Cast>{l1, TYPY} << z(Zasah::Zip64PoleVPoznamce) << QList<qint64>{n} << false;
    QTest::newRow("zip64 end record for the offset")
        << QList<Cast>{l1, TYPY} << z(Zasah::Zip64Konec) << QList<qint64>{n} << true;
    QTest::newRow("zip64 end record for the number of records")
        << QList<Cast>{l1, TYPY} << z(Zasah::Zip64KonecPocet) << QList<qint64>{n} << true;
    QTest::newRow("zip64 end record for the directory's length")
        << QList<Cast>{l1, TYPY} << z(Zasah::Zip64KonecDelka) << QList<qint64>{n} << true;
    QTest::newRow("zip64 end record elsewhere")
        << QList<Cast>{l1, TYPY} << z(Zasah::Zip64OdkazJinam) << QList<qint64>{n} << false;
    QTest::newRow("zip64 end record's signature")
        << QList<Cast>{l1, TYPY} << z(Zasah::Zip64PodpisKonce) << QList<qint64>{n} << false;
    QTest::newRow("zip64 end record's length")
        << QList<Cast>{l1, TYPY} << z(Zasah::Zip64DelkaKonce) << QList<qint64>{n} << false;
    QTest::newRow("zip64 directory elsewhere")
        << QList<Cast>{l1, TYPY} << z(Zasah::Zip64AdresarJinde) << QList<qint64>{n} << false;
    QTest::newRow("zip64: a byte before the end record")
        << QList<Cast>{l1, TYPY} << z(Zasah::Zip64Mezera) << QList<qint64>{n} << false;
    QTest::newRow("zip64 sizes in the part's header") << QList<Cast>{l1, TYPY} << z(Zasah::Zip64Hlavicka)
                                                      << QList<qint64>{n} << true;
    QTest::newRow("header: another packed size")
        << QList<Cast>{l1, TYPY} << z(Zasah::HlavickaKomprimovano) << QList<qint64>{n} << false;
    QTest::newRow("header: another size") << QList<Cast>{l1, TYPY} << z(Zasah::HlavickaVelikost) << QList<qint64>{n}
                                          << false;
    QTest::newRow("header: another checksum") << QList<Cast>{l1, TYPY} << z(Zasah::HlavickaChecksum)
                                              << QList<qint64>{n} << false;
    QTest::newRow("header: another name") << QList<Cast>{l1, TYPY} << z(Zasah::HlavickaJmeno) << QList<qint64>{n}
                                          << false;
    QTest::newRow("no workbook part") << QList<Cast>{l1} << -1 << QList<qint64>{n} << false;
    QTest::newRow("workbook part twice") << QList<Cast>{l1, {KNIHA, "<workbook/>"}} << z(Zasah::Zadny)
                                         << QList<qint64>{n} << false;
}

void TestCelistvost::soubory()
{
    QFETCH(QList<Cast>, casti);
    QFETCH(int, zasah);
    QFETCH(QList<qint64>, radky);
    QFETCH(bool, cely);
    std::vector<sesit::ZadaniListu> listy;
    for (const qint64 r : radky)
        listy.push_back({.radky = r});
    // -1: without the workbook part.
    if (zasah >= 0)
        casti.append({KNIHA, QByteArrayLiteral("<workbook/>")});
    const Zasah z = zasah < 0 ? Zasah::Zadny : Zasah(zasah);
    const sesit::Celistvost c = precti(casti, z, listy);
    QCOMPARE(c.cely, cely);
    qint64 obsah = 0;
    for (const Cast& k : casti)
        obsah += k.obsah.size();
    // The directory's sizes, also of a file that is not whole, when its directory reads.
    if (z != Zasah::Zkraceny && z != Zasah::BajtNavic && z != Zasah::MezeraPredKoncem && z != Zasah::PodpisZaznamu &&
        z != Zasah::SmetiVAdresari && z != Zasah::Zip64BezPole && z != Zasah::Zip64PoleKratke &&
        z != Zasah::Zip64PoleVPoznamce && (z < Zasah::Zip64OdkazJinam || z > Zasah::Zip64Mezera))
        QCOMPARE(c.obsah, obsah + (z == Zasah::Velikost ? 1 : 0));
    else
        QCOMPARE(c.obsah, 0);
}

namespace {

// One sheet of the rows RADKY: `hlava` before them, `konec` after </sheetData>.
QByteArray list(const QByteArray& hlava, const QByteArray& konec)
{
    return "<?xml version=\"1.0\"?>\n<worksheet>" + hlava + "<sheetData>" + RADKY + "</sheetData>" + konec +
           "</worksheet>";
}

QByteArray slouceni(int n, qsizetype od = 0)
{
    QByteArray v;
    for (qsizetype i = od; i < od + n; ++i)
        v += "<mergeCell ref=\"A" + QByteArray::number(i + 1) + ":C" + QByteArray::number(i + 1) + "\"/>";
    return v;
}

QByteArray blokSlouceni(int n) { return "<mergeCells count=\"" + QByteArray::number(n) + "\">" + slouceni(n) + "</mergeCells>"; }

QByteArray kniha(const QByteArray& nazvy) { return "<workbook><definedNames>" + nazvy + "</definedNames></workbook>"; }

QByteArray tituly(const QByteArray& list)
{
    return "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"" + list + "\">'L'!$1:$2</definedName>";
}

} // namespace

void TestCelistvost::zadani_data()
{
    QTest::addColumn<QByteArray>("hlava");
    QTest::addColumn<QByteArray>("konec");
    QTest::addColumn<QByteArray>("knihaListu");
    QTest::addColumn<sesit::ZadaniListu>("zadani");
    QTest::addColumn<bool>("cely");
    const QByteArray sloupce = "<cols><col min=\"2\" max=\"2\"/><col min=\"4\" max=\"4\"/></cols>";
    const QByteArray okraje = "<pageMargins left=\"0.7\"/>";
    const QByteArray hlavaPata = "<headerFooter><oddHeader>&amp;Ch</oddHeader><oddFooter>f</oddFooter></headerFooter>";
    const QByteArray zlom = "<brk id=\"5\" max=\"16383\" man=\"1\"/>";
    const QByteArray zlomy = "<rowBreaks count=\"2\" manualBreakCount=\"2\">" + zlom + zlom + "</rowBreaks>";
    const QByteArray vse = blokSlouceni(2) + okraje + hlavaPata + zlomy;
    const QByteArray radky = QByteArray::number(RADKY.size());
    const sesit::ZadaniListu z{.radky = RADKY.size(),
                               .slouceni = 2,
                               .sloupce = 2,
                               .zlomy = 2,
                               .tituly = true,
                               .zahlavi = true,
                               .zapati = true};
    const auto jine = [&z](auto zmena) {
        sesit::ZadaniListu v = z;
        zmena(v);
        return v;
    };
    const QByteArray k = kniha(tituly("0"));
    QTest::newRow("all asked for") << sloupce << vse << k << z << true;
    QTest::newRow("nothing asked for") << QByteArray() << okraje << kniha("") << sesit::ZadaniListu{.radky = RADKY.size()}
                                       << true;
    QTest::newRow("a merged range lost") << sloupce << vse << k << jine([](auto& v) { v.slouceni = 3; }) << false;
    QTest::newRow("a merged range more") << sloupce << vse << k << jine([](auto& v) { v.slouceni = 1; }) << false;
    QTest::newRow("a column lost") << sloupce << vse << k << jine([](auto& v) { v.sloupce = 3; }) << false;
    QTest::newRow("a column more") << sloupce << vse << k << jine([](auto& v) { v.sloupce = 1; }) << false;
    QTest::newRow("a page break lost") << sloupce << vse << k << jine([](auto& v) { v.zlomy = 3; }) << false;
    QTest::newRow("a page break more") << sloupce << vse << k << jine([](auto& v) { v.zlomy = 1; }) << false;
    QTest::newRow("header lost") << sloupce << blokSlouceni(2) + "<headerFooter><oddFooter>f</oddFooter></headerFooter>" + zlomy
                                 << k << z << false;
    QTest::newRow("footer lost") << sloupce << blokSlouceni(2) + "<headerFooter><oddHeader>h</oddHeader></headerFooter>" + zlomy
                                 << k << z << false;
    QTest::newRow("header not asked for") << sloupce << vse << k << jine([](auto& v) { v.zahlavi = false; }) << false;
    QTest::newRow("footer not asked for") << sloupce << vse << k << jine([](auto& v) { v.zapati = false; }) << false;
    QTest::newRow("print titles lost") << sloupce << vse << kniha("") << z << false;
    QTest::newRow("print titles not asked for") << sloupce << vse << k << jine([](auto& v) { v.tituly = false; }) << false;
    QTest::newRow("print titles twice") << sloupce << vse << kniha(tituly("0") + tituly("0")) << z << false;
    QTest::newRow("print titles of a sheet not there") << sloupce << vse << kniha(tituly("0") + tituly("1")) << z << false;
    QTest::newRow("print titles of no sheet") << sloupce << vse << kniha(tituly("0") + tituly("x")) << z << false;
    QTest::newRow("another defined name") << sloupce << vse
                                          << kniha(tituly("0") + "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"0\">'L'!$A$1:$B$2</definedName>")
                                          << z << true;

    // The library's count attribute holds the count in 16 bits; it is not what is proved.
    const sesit::ZadaniListu jenSlouceni{.radky = RADKY.size(), .slouceni = 2};
    QTest::newRow("count attribute wrapped") << QByteArray() << "<mergeCells count=\"0\">" + slouceni(2) + "</mergeCells>"
                                             << kniha("") << jenSlouceni << true;
    QTest::newRow("merged ranges not right after the rows")
        << QByteArray() << okraje + blokSlouceni(2) << kniha("") << jenSlouceni << true;
    const auto vadne = [&](const char* nazev, const QByteArray& blok) {
        QTest::newRow(nazev) << QByteArray() << blok << kniha("") << jenSlouceni << false;
    };
    vadne("merged range misspelt", "<mergeCells count=\"2\"><mergeCell ref=\"A1:C1\"/><mergeCel ref=\"A2:C2\"/></mergeCells>");
    vadne("merged range of other characters", "<mergeCells count=\"2\"><mergeCell ref=\"A1:C1\"/><mergeCell ref=\"a2:c2\"/></mergeCells>");
    vadne("merged range empty", "<mergeCells count=\"2\"><mergeCell ref=\"A1:C1\"/><mergeCell ref=\"\"/></mergeCells>");
    vadne("merged range longer than a sheet's",
          "<mergeCells count=\"2\"><mergeCell ref=\"A1:C1\"/><mergeCell ref=\"" + QByteArray(40, 'A') + "1:C1\"/></mergeCells>");
    vadne("merged range cut", "<mergeCells count=\"2\"><mergeCell ref=\"A1:C1\"/><mergeCell ref=\"A2:C2\"></mergeCells>");
    vadne("merged ranges without their end", "<mergeCells count=\"2\">" + slouceni(2) + "<pageMargins/>");
    vadne("merged ranges without a count", "<mergeCells count=\"\">" + slouceni(2) + "</mergeCells>");
    vadne("merged ranges' start cut", "<mergeCells count=\"2\"" + slouceni(2) + "</mergeCells>");

    // Ranges across many pieces of inflate's output.
    const sesit::ZadaniListu mnoho{.radky = RADKY.size(), .slouceni = 9000};
    QTest::newRow("9000 merged ranges") << QByteArray() << blokSlouceni(9000) << kniha("") << mnoho << true;
    QTest::newRow("one of 9000 merged ranges lost")
        << QByteArray() << "<mergeCells count=\"9000\">" + slouceni(4500) + slouceni(4499, 4501) + "</mergeCells>"
        << kniha("") << mnoho << false;
}

void TestCelistvost::zadani()
{
    QFETCH(QByteArray, hlava);
    QFETCH(QByteArray, konec);
    QFETCH(QByteArray, knihaListu);
    QFETCH(sesit::ZadaniListu, zadani);
    QFETCH(bool, cely);
    const sesit::Celistvost c = precti({{LIST1, list(hlava, konec)}, {KNIHA, knihaListu}}, Zasah::Zadny, {zadani});
    QCOMPARE(c.cely, cely);
}

// A workbook of the writer with one sheet, whose rows the read-back is told are `radky`
// bytes long: the library's own headers show whether it was asked for the zip64 form.
void TestCelistvost::zip64_data()
{
    QTest::addColumn<sesit::ZadaniListu>("zadani");
    QTest::addColumn<bool>("zip64");
    constexpr qint64 GiB = qint64(1) << 30;
    QTest::newRow("ordinary sheet") << sesit::ZadaniListu{.radky = 200 * 1024 * 1024, .slouceni = 200000} << false;
    QTest::newRow("rows of 4 GiB") << sesit::ZadaniListu{.radky = 4 * GiB} << true;
    // The library takes a size of 0xFFFFFFFF for the zip64 form's mark.
    QTest::newRow("rows and a megabyte of the rest at 0xFFFFFFFF")
        << sesit::ZadaniListu{.radky = 4 * GiB - (1 << 20) - 1} << true;
    QTest::newRow("rows and a megabyte of the rest below 4 GiB")
        << sesit::ZadaniListu{.radky = 4 * GiB - (1 << 20) - 2} << false;
    QTest::newRow("merged ranges over 4 GiB") << sesit::ZadaniListu{.radky = 3 * GiB, .slouceni = GiB / 64} << true;
    QTest::newRow("columns over 4 GiB") << sesit::ZadaniListu{.radky = 3 * GiB, .sloupce = GiB / 128} << true;
}

void TestCelistvost::zip64()
{
    QFETCH(sesit::ZadaniListu, zadani);
    QFETCH(bool, zip64);
    QCOMPARE(sesit::potrebujeZip64({sesit::ZadaniListu{.radky = 10}, zadani}), zip64);
}

void TestCelistvost::sesitSeVsim()
{
    // A workbook of the writer with every element whose count is proved reads back whole,
    // and without the zip64 form: its first part's header has no field beside the part's
    // name, and the version of the plain form.
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("s.xlsx"));
    const QString L = QStringLiteral("L"), M = QStringLiteral("M");
    {
        sesit::Sesit s(cesta);
        s.zacni({L, M});
        for (const QString& nazev : {L, M}) {
            sesit::List* l = s.list(nazev);
            l->text(0, 0, QStringLiteral("a"));
            l->sluc({1, 0, 1, 2});
            l->sluc({1, 0, 1, 2});
            l->sirkaSloupce(3, 20);
            l->skryjSloupec(5);
        }
        sesit::List* l = s.list(L);
        l->zalomStranku(1);
        l->zalomStranku(1);
        l->tiskoveTituly(0, 0);
        l->zahlaviZapati(QStringLiteral("h"), QStringLiteral("f"));
        s.list(M)->zahlaviZapati(QString(), QStringLiteral("f"));
        s.dokonci();
    }
    QFile f(cesta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray h = f.read(30);
    QCOMPARE(h.size(), 30);
    QCOMPARE(uchar(h[4]), uchar(20));
    QCOMPARE(uchar(h[28]) | uchar(h[29]) << 8, 0);
}
