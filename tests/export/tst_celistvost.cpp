#include "tst_celistvost.h"

#include "export/celistvost.h"
#include "support/testprostredi.h"

#include <QFile>
#include <QTest>

#include <zlib.h>

#include <fcntl.h>
#include <unistd.h>

struct Cast {
    QByteArray jmeno, obsah;
};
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
    Poznamka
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
        QByteArray data = deflate(c.obsah);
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
        QByteArray spolecne;
        u16(spolecne, 20);
        u16(spolecne, 0);
        u16(spolecne, Z_DEFLATED);
        u32(spolecne, 0); // time and date
        u32(spolecne, crc);
        u32(spolecne, quint32(data.size()));
        u32(spolecne, velikost);
        u16(spolecne, int(c.jmeno.size()));
        u16(spolecne, 0);
        u32(soubor, i == 0 && zasah == Zasah::PodpisHlavicky ? 0x04034b51 : 0x04034b50);
        soubor += spolecne + c.jmeno + data;
        u32(adresar, i == 0 && zasah == Zasah::PodpisZaznamu ? 0x02014b51 : 0x02014b50);
        u16(adresar, 20);
        adresar += spolecne;
        u16(adresar, 0); // comment
        u16(adresar, 0); // disk
        u16(adresar, 0);
        u32(adresar, 0);
        u32(adresar, hlavicka);
        adresar += c.jmeno;
    }
    const QByteArray poznamka = zasah == Zasah::Poznamka ? QByteArray("PK\x05\x06 nothing") : QByteArray();
    if (zasah == Zasah::SmetiVAdresari)
        adresar += 'x';
    const quint32 zacatek = quint32(soubor.size());
    soubor += adresar;
    if (zasah == Zasah::MezeraPredKoncem)
        soubor += 'x';
    u32(soubor, 0x06054b50);
    u16(soubor, 0);
    u16(soubor, 0);
    u16(soubor, int(casti.size()));
    u16(soubor, int(casti.size()));
    u32(soubor, quint32(adresar.size()));
    u32(soubor, zacatek);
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
}

void TestCelistvost::soubory()
{
    QFETCH(QList<Cast>, casti);
    QFETCH(int, zasah);
    QFETCH(QList<qint64>, radky);
    QFETCH(bool, cely);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("t.xlsx"));
    {
        QFile f(cesta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(zip(casti, Zasah(zasah)));
    }
    const int fd = ::open(QFile::encodeName(cesta).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const sesit::Celistvost c = sesit::celistvost(fd, std::vector<qint64>(radky.begin(), radky.end()));
    ::close(fd);
    QCOMPARE(c.cely, cely);
    qint64 obsah = 0;
    for (const Cast& k : casti)
        obsah += k.obsah.size();
    // The directory's sizes, also of a file that is not whole, when its directory reads.
    const Zasah z = Zasah(zasah);
    if (z != Zasah::Zkraceny && z != Zasah::BajtNavic && z != Zasah::MezeraPredKoncem && z != Zasah::PodpisZaznamu &&
        z != Zasah::SmetiVAdresari)
        QCOMPARE(c.obsah, obsah + (z == Zasah::Velikost ? 1 : 0));
    else
        QCOMPARE(c.obsah, 0);
}
