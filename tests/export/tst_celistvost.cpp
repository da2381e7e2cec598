/*
 * Tests sesit::celistvost, the read-back that decides whether a closed workbook file is whole, and
 * the writer that feeds it. The tests build workbooks part by part: list, balik and vztah write
 * the XML, zip packs it with an optional Zasah, and precti writes the file and hands its
 * descriptor to celistvost together with a ZadaniSesitu naming the sheets, their streamed row
 * bytes and the cell formats. soubory varies the packing, zadani varies what a sheet holds against
 * what was asked, and struktura varies the parts that hold the workbook together. zip64 and
 * sesitSeVsim check when the writer asks for the zip64 form and what it writes in each form.
 * ztraceneZapisy puts ztrat on Sesit::zavreno through the shared g_ztrata, so the closed file
 * loses what a row names, and it expects dokonci to refuse the file and keep the older workbook.
 */
#include "tst_celistvost.h"
#include "data.h"
#include "xlsx.h"
#include "zip.h"

#include "export/celistvost.h"
#include "export/exportformatovany.h"
#include "export/exportneformatovany.h"
#include "export/exportoopp.h"
#include "export/sesit.h"
#include "support/testprostredi.h"

#include <QDir>
#include <QFileInfo>

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <zlib.h>

#include <fcntl.h>
#include <unistd.h>

// QFETCH and addColumn of sesit::ZadaniListu need the type known to Qt's meta-type system; without
// this the zadani and zip64 columns do not compile.
Q_DECLARE_METATYPE(sesit::ZadaniListu)

namespace {

// Two rows, the first with one cell, 51 bytes in all. The tests pass RADKY.size() as a sheet's
// streamed row bytes, so the read-back is compared against this exact length.
const QByteArray RADKY = QByteArrayLiteral("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"/>");
// Sheet i (from 0) lives in sheet{i+1}.xml, the target that balik's workbook relationships give
// it.
const QByteArray LIST1 = QByteArrayLiteral("xl/worksheets/sheet1.xml");
const QByteArray LIST2 = QByteArrayLiteral("xl/worksheets/sheet2.xml");

// The page set-up of every sheet as the library writes it unless asked for another.
const QByteArray VYSKA = QByteArrayLiteral("<sheetFormatPr defaultRowHeight=\"15\"/>");
// Together with VYSKA, this is what list() puts around every sheet's rows, so a sheet whose
// request asks nothing more still matches.
const QByteArray OKRAJE =
    QByteArrayLiteral("<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>");

// One sheet holding the given rows, with a dimension, the default row height and the default
// margins, which is what a sheet asked for nothing else looks like.
QByteArray list(const QByteArray& radky)
{
    return "<?xml version=\"1.0\"?>\n<worksheet><dimension ref=\"A1\"/>" + VYSKA + "<sheetData>" + radky +
           "</sheetData>" + OKRAJE + "</worksheet>";
}

// A part beside the sheets and the parts that hold the workbook together, reached from the
// package's relationships.
const Cast DALSI{QByteArrayLiteral("docProps/app.xml"), QByteArrayLiteral("<Properties><a/></Properties>")};
// The content type that balik gives to each extra part through an Override; struktura swaps it or
// drops it to see whether a mistyped part is refused.
const QByteArray TYP_DALSI = QByteArrayLiteral("application/vnd.openxmlformats-officedocument.extended-properties+xml");
// Names of the parts that balik writes; struktura and ztraceneZapisy pick a part to change by
// these names.
const QByteArray TYPY = QByteArrayLiteral("[Content_Types].xml");
const QByteArray VZTAHY = QByteArrayLiteral("_rels/.rels");
const QByteArray KNIHA = QByteArrayLiteral("xl/workbook.xml");
const QByteArray VZTAHY_KNIHY = QByteArrayLiteral("xl/_rels/workbook.xml.rels");
const QByteArray STYLY = QByteArrayLiteral("xl/styles.xml");
// Prefix of every relationship type; vztah appends only the last segment, such as "worksheet" or
// "styles".
const QByteArray TYP = QByteArrayLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
// The cell formats of the styles part below: the default one, one of everything and a date.
const std::vector<sesit::FormatBunky> FORMATY{
    {.velikost = 11, .pismo = QStringLiteral("Calibri")},
    {.tucne = true,
     .velikost = 10,
     .pismo = QStringLiteral("Arial CE"),
     .vypln = 0x99CCFF,
     .okraje = 15,
     .vodorovne = QStringLiteral("left"),
     .svisle = QStringLiteral("top"),
     .zalomit = true},
    {.velikost = 11, .pismo = QStringLiteral("Calibri"), .formatCisla = QStringLiteral("dd.mm.yyyy")}};

// One Relationship element. For example, vztah(1, "officeDocument", KNIHA) gives Id="rId1", the
// type TYP + "officeDocument" and the target "xl/workbook.xml".
QByteArray vztah(int id, const QByteArray& typ, const QByteArray& cil)
{
    return "<Relationship Id=\"rId" + QByteArray::number(id) + "\" Type=\"" + TYP + typ + "\" Target=\"" + cil +
           "\"/>";
}

// The parts that hold a workbook of the sheets `nazvy` together, as the library writes them:
// its content types, the package's relationships (to the workbook and to the parts `dalsi`),
// the workbook with `definovane` among its defined names, its relationships and its styles.
QList<Cast> balik(const QStringList& nazvy, const QByteArray& definovane = {}, const QByteArrayList& dalsi = {})
{
    // The defaults cover rels and xml by extension, with overrides for the workbook and the
    // styles; the loops below add an override for each sheet and each extra part.
    QByteArray typy = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                      "<Override PartName=\"/xl/workbook.xml\" "
                      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                      "<Override PartName=\"/xl/styles.xml\" "
                      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    // rId1 of the package always leads to the workbook, so extra parts take ids from 2 upward.
    QByteArray balik = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                       vztah(1, "officeDocument", KNIHA);
    // Each extra part gets both a relationship and a typed Override. This lets struktura remove
    // either one alone: for one extra part, docProps/app.xml becomes rId2.
    for (qsizetype i = 0; i < dalsi.size(); ++i) {
        balik += vztah(int(i) + 2, "extended-properties", dalsi[i]);
        typy += "<Override PartName=\"/" + dalsi[i] + "\" ContentType=\"" + TYP_DALSI + "\"/>";
    }
    // listy collects the workbook's sheet entries and vztahy collects the workbook's
    // relationships; both are numbered together, so sheet i has rId{i+1}.
    QByteArray listy, vztahy = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (qsizetype i = 0; i < nazvy.size(); ++i) {
        // n is the one-based sheet number, shared by the part name, the sheetId and the
        // relationship id.
        const QByteArray n = QByteArray::number(i + 1);
        typy += "<Override PartName=\"/xl/worksheets/sheet" + n +
                ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        // Names are written as UTF-8 without escaping, so the sheet names used here are plain
        // letters and digits.
        listy += "<sheet name=\"" + nazvy[i].toUtf8() + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        vztahy += vztah(int(i) + 1, "worksheet", "worksheets/sheet" + n + ".xml");
    }
    // The styles relationship follows the sheets. With two sheets it is rId3, which is what
    // struktura's rows "a sheet reaching the styles" and "a relationship's id twice" point at.
    vztahy += vztah(int(nazvy.size()) + 1, "styles", "styles.xml") + "</Relationships>";
    // definovane goes inside definedNames as given; the default is an empty element, as when no
    // print titles were asked for.
    const QByteArray kniha = "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" +
                             listy + "</sheets><definedNames>" + definovane + "</definedNames></workbook>";
    // Styles matching FORMATY in order. xf 0 is Calibri 11. xf 1 uses font 1 (bold Arial CE 10),
    // fill 2 (solid FF99CCFF), border 1 (four thin edges) and left, top, wrapped alignment. xf 2
    // takes number format 164, "dd.mm.yyyy". Struktura edits these strings one at a time.
    const QByteArray styly =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd.mm.yyyy\"/></numFmts>"
        "<fonts count=\"2\"><font><sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/><family val=\"2\"/>"
        "<scheme val=\"minor\"/></font><font><b/><sz val=\"10\"/><color theme=\"1\"/><name val=\"Arial CE\"/>"
        "<family val=\"2\"/></font></fonts>"
        "<fills count=\"3\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>"
        "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FF99CCFF\"/><bgColor indexed=\"64\"/></patternFill></fill></fills>"
        "<borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>"
        "<border><left style=\"thin\"><color auto=\"1\"/></left><right style=\"thin\"><color auto=\"1\"/></right>"
        "<top style=\"thin\"><color auto=\"1\"/></top><bottom style=\"thin\"><color auto=\"1\"/></bottom><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
        "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"2\" borderId=\"1\" xfId=\"0\" applyFont=\"1\" applyFill=\"1\" "
        "applyBorder=\"1\" applyAlignment=\"1\"><alignment horizontal=\"left\" vertical=\"top\" wrapText=\"1\"/></xf>"
        "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
        "<dxfs count=\"1\"><dxf><font><b/></font></dxf></dxfs></styleSheet>";
    // Sheets are not among these five parts; callers add their own sheet parts, so a test can
    // leave one out or add one too many.
    return {{TYPY, typy + "</Types>"},
            {VZTAHY, balik + "</Relationships>"},
            {KNIHA, kniha},
            {VZTAHY_KNIHY, vztahy},
            {STYLY, styly}};
}

// A part of `n` bytes of XML that deflates to a fraction of it.
QByteArray opakovany(qsizetype n) { return "<a>" + QByteArray(n - 7, 'x') + "</a>"; }

// The workbook file made of `casti`, read back.
sesit::Celistvost precti(const QList<Cast>& casti, Zasah zasah, const sesit::ZadaniSesitu& zadani)
{
    // Each read-back gets a fresh folder, so the files of separate data rows never meet.
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("t.xlsx"));
    {
        QFile f(cesta);
        // If the test's own file cannot be written, no verdict of celistvost would mean anything,
        // so the run stops.
        if (!f.open(QIODevice::WriteOnly) || f.write(zip(casti, zasah)) < 0)
            qFatal("the test's workbook cannot be written");
    }
    // celistvost takes a raw descriptor, so the file is opened with open() rather than QFile;
    // O_CLOEXEC keeps the descriptor from any child process.
    const int fd = ::open(QFile::encodeName(cesta).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        qFatal("the test's workbook cannot be opened");
    // The verdict and the directory's byte count depend only on the file and the request; the
    // descriptor is closed before the result is returned.
    const sesit::Celistvost c = sesit::celistvost(fd, zadani);
    ::close(fd);
    return c;
}

// The name of sheet i (from 0) of the tests' workbooks.
QString nazevListu(qsizetype i) { return QStringLiteral("L%1").arg(i + 1); }

} // namespace

// Each row gives the parts as built, the Zasah as an int (so that -1 can mean "no workbook part"),
// the row bytes of each sheet asked for, and whether the file must be judged whole.
void TestCelistvost::soubory_data()
{
    QTest::addColumn<QList<Cast>>("casti");
    QTest::addColumn<int>("zasah");
    QTest::addColumn<QList<qint64>>("radky");
    QTest::addColumn<bool>("cely");
    // l1 is the one sheet most rows share; n is its row length, 51.
    const Cast l1{LIST1, list(RADKY)};
    const qint64 n = RADKY.size();
    // Converts the enum for the int column; soubory converts it back, except for -1.
    const auto z = [](Zasah x) { return int(x); };
    // The second sheet's single empty row "<row r=\"1\"/>" is 12 bytes long, which is the count
    // given for it.
    QTest::newRow("whole") << QList<Cast>{l1, DALSI, {LIST2, list("<row r=\"1\"/>")}} << z(Zasah::Zadny)
                           << QList<qint64>{n, 12} << true;
    // A sheet with no XML declaration, no dimension and an empty sheetData still reads whole when
    // 0 row bytes were streamed.
    QTest::newRow("empty sheet") << QList<Cast>{{LIST1, "<worksheet>" + VYSKA + "<sheetData/>" + OKRAJE + "</worksheet>"}} << z(Zasah::Zadny)
                                 << QList<qint64>{0} << true;
    // Bytes after the end record in the archive comment do not make the file unwhole.
    QTest::newRow("comment after the end record") << QList<Cast>{l1} << z(Zasah::Poznamka) << QList<qint64>{n} << true;
    // Rows lost from the middle of a sheet leave XML that parses.
    QTest::newRow("rows lost") << QList<Cast>{{LIST1, list(RADKY.left(RADKY.indexOf("<row r=\"2\"")))}}
                               << z(Zasah::Zadny) << QList<qint64>{n} << false;
    // n - 1 streamed against n in the file: the file holds one byte more than was written, and it
    // is refused.
    QTest::newRow("a byte more than streamed") << QList<Cast>{l1} << z(Zasah::Zadny) << QList<qint64>{n - 1} << false;
    // Rows were found where the request says none were streamed; the request and the file must
    // agree both ways.
    QTest::newRow("rows where none were streamed") << QList<Cast>{l1} << z(Zasah::Zadny) << QList<qint64>{0} << false;
    // Five bytes of rows were asked for, but sheetData is empty in the file.
    QTest::newRow("no rows where some were streamed")
        << QList<Cast>{{LIST1, "<worksheet><sheetData/></worksheet>"}} << z(Zasah::Zadny) << QList<qint64>{5} << false;
    // The extra part is present but holds nothing, so it does not parse as XML and the file is
    // refused.
    QTest::newRow("empty part") << QList<Cast>{l1, {DALSI.jmeno, QByteArray()}} << z(Zasah::Zadny)
                                << QList<qint64>{n} << false;
    // Skipping the rows where the sheet says it has none would leave this part whole.
    QTest::newRow("no rows where some were streamed, a short end")
        << QList<Cast>{{LIST1, "<worksheet><sheetData/><a/></worksheet>"}} << z(Zasah::Zadny) << QList<qint64>{4}
        << false;
    // Dropping the last 9 bytes cuts the closing tag of the properties, so that part no longer
    // parses.
    QTest::newRow("part cut") << QList<Cast>{l1, {DALSI.jmeno, DALSI.obsah.chopped(9)}} << z(Zasah::Zadny)
                              << QList<qint64>{n} << false;
    QTest::newRow("sheet cut in its rows") << QList<Cast>{{LIST1, list(RADKY).left(70)}} << z(Zasah::Zadny)
                                           << QList<qint64>{n} << false;
    // A negative row count matches no sheet and is refused.
    QTest::newRow("rows of no count") << QList<Cast>{l1} << z(Zasah::Zadny) << QList<qint64>{-1} << false;
    // Two sheets are asked for and only the first part exists, although balik still lists both.
    QTest::newRow("sheet missing") << QList<Cast>{l1, DALSI} << z(Zasah::Zadny) << QList<qint64>{n, 0} << false;
    // The same part name twice in one archive is refused, even though the two copies are
    // identical.
    QTest::newRow("sheet twice") << QList<Cast>{l1, l1} << z(Zasah::Zadny) << QList<qint64>{n} << false;
    // sheet2.xml is in the file while the workbook lists only one sheet.
    QTest::newRow("sheet past the last") << QList<Cast>{l1, {LIST2, list("")}} << z(Zasah::Zadny)
                                         << QList<qint64>{n} << false;
    // From here on the parts are whole and zip applies the named Zasah to the archive itself; only
    // "comment after the end record" above is expected to pass.
    QTest::newRow("checksum") << QList<Cast>{DALSI, l1} << z(Zasah::Checksum) << QList<qint64>{n} << false;
    QTest::newRow("size") << QList<Cast>{DALSI, l1} << z(Zasah::Velikost) << QList<qint64>{n} << false;
    QTest::newRow("data") << QList<Cast>{l1} << z(Zasah::Data) << QList<qint64>{n} << false;
    QTest::newRow("a byte after the data") << QList<Cast>{l1, DALSI} << z(Zasah::DataNavic) << QList<qint64>{n} << false;
    QTest::newRow("part header") << QList<Cast>{l1} << z(Zasah::PodpisHlavicky) << QList<qint64>{n} << false;
    QTest::newRow("directory record") << QList<Cast>{l1} << z(Zasah::PodpisZaznamu) << QList<qint64>{n} << false;
    QTest::newRow("a byte after the records") << QList<Cast>{l1} << z(Zasah::SmetiVAdresari) << QList<qint64>{n}
                                              << false;
    QTest::newRow("a byte before the end record")
        << QList<Cast>{l1} << z(Zasah::MezeraPredKoncem) << QList<qint64>{n} << false;
    // The file stops short of its end record.
    QTest::newRow("file cut") << QList<Cast>{l1} << z(Zasah::Zkraceny) << QList<qint64>{n} << false;
    // Any byte after the end record, other than the comment, is refused.
    QTest::newRow("a byte after the end") << QList<Cast>{l1} << z(Zasah::BajtNavic) << QList<qint64>{n} << false;

    // Parts that unpack to more than inflate's output holds at once, with their last input
    // read long before.
    for (const qsizetype velikost : {65537, 131073, 196609})
        QTest::newRow(qPrintable(QStringLiteral("part of %1 bytes").arg(velikost)))
            << QList<Cast>{l1, {DALSI.jmeno, opakovany(velikost)}} << z(Zasah::Zadny) << QList<qint64>{n} << true;
    // Letters at random pack to more than one piece of input.
    QRandomGenerator g(5);
    // The seed 5 makes the same 204,800 letters on each run, so the case cannot pass or fail at
    // random.
    QByteArray pismena;
    for (int i = 0; i < 200 * 1024; ++i)
        pismena += char('a' + g.bounded(26));
    // Random letters barely deflate, so the packed data spans more than one piece of input read.
    QTest::newRow("part of 200 KiB of letters") << QList<Cast>{l1, {DALSI.jmeno, "<a>" + pismena + "</a>"}}
                                                << z(Zasah::Zadny) << QList<qint64>{n} << true;
    // RADKY repeated 4000 times gives 51 × 4000 = 204,000 bytes of rows in one sheet, and the
    // request states that exact size.
    const QByteArray mnohoRadku = RADKY.repeated(4000);
    QTest::newRow("rows of 200 KiB") << QList<Cast>{{LIST1, list(mnohoRadku)}} << z(Zasah::Zadny)
                                     << QList<qint64>{mnohoRadku.size()} << true;
    // A stored block 5 bytes longer than its data: the stream ends where its first 64 KiB
    // of input do.
    const Cast presne{DALSI.jmeno, opakovany(64 * 1024 - 5), true};
    // The part is 65,531 bytes; with the 5 bytes the comment above speaks of, its stored data ends
    // exactly at 64 KiB of input.
    QTest::newRow("part ending at 64 KiB") << QList<Cast>{presne, l1} << z(Zasah::Zadny) << QList<qint64>{n} << true;
    // The same layout with one byte after the part's data must be refused, so the 64 KiB boundary
    // is checked from both sides.
    QTest::newRow("part ending at 64 KiB, a byte after it")
        << QList<Cast>{presne, l1} << z(Zasah::DataNavic) << QList<qint64>{n} << false;

    // The zip64 rows: the forms that a zip64 writer may use in the right place read whole, while
    // fields that are missing, short, misplaced or inconsistent are refused.
    QTest::newRow("zip64 sizes and offsets") << QList<Cast>{l1, DALSI} << z(Zasah::Zip64Velikosti)
                                             << QList<qint64>{n} << true;
    QTest::newRow("zip64 sizes without their field")
        << QList<Cast>{l1, DALSI} << z(Zasah::Zip64BezPole) << QList<qint64>{n} << false;
    QTest::newRow("zip64 field without the offset")
        << QList<Cast>{l1, DALSI} << z(Zasah::Zip64PoleKratke) << QList<qint64>{n} << false;
    QTest::newRow("zip64 field without the offset, the comment after it")
        << QList<Cast>{l1, DALSI} << z(Zasah::Zip64PoleVPoznamce) << QList<qint64>{n} << false;
    QTest::newRow("zip64 end record for the offset")
        << QList<Cast>{l1, DALSI} << z(Zasah::Zip64Konec) << QList<qint64>{n} << true;
    QTest::newRow("zip64 end record for the number of records")
        << QList<Cast>{l1, DALSI} << z(Zasah::Zip64KonecPocet) << QList<qint64>{n} << true;
    QTest::newRow("zip64 end record for the directory's length")
        << QList<Cast>{l1, DALSI} << z(Zasah::Zip64KonecDelka) << QList<qint64>{n} << true;
    QTest::newRow("zip64 end record elsewhere")
        << QList<Cast>{l1, DALSI} << z(Zasah::Zip64OdkazJinam) << QList<qint64>{n} << false;
    QTest::newRow("zip64 end record's signature")
        << QList<Cast>{l1, DALSI} << z(Zasah::Zip64PodpisKonce) << QList<qint64>{n} << false;
    QTest::newRow("zip64 end record's length")
        << QList<Cast>{l1, DALSI} << z(Zasah::Zip64DelkaKonce) << QList<qint64>{n} << false;
    QTest::newRow("zip64 directory elsewhere")
        << QList<Cast>{l1, DALSI} << z(Zasah::Zip64AdresarJinde) << QList<qint64>{n} << false;
    QTest::newRow("zip64: its directory longer than the file")
        << QList<Cast>{l1, DALSI} << z(Zasah::Zip64AdresarDelsi) << QList<qint64>{n} << false;
    QTest::newRow("zip64: a byte before the end record")
        << QList<Cast>{l1, DALSI} << z(Zasah::Zip64Mezera) << QList<qint64>{n} << false;
    // Zip64 sizes given in the part's own header are accepted like those in the directory.
    QTest::newRow("zip64 sizes in the part's header") << QList<Cast>{l1, DALSI} << z(Zasah::Zip64Hlavicka)
                                                      << QList<qint64>{n} << true;
    // The header rows make a part's own header disagree with its directory record in one field
    // each, and each is refused.
    QTest::newRow("header: another packed size")
        << QList<Cast>{l1, DALSI} << z(Zasah::HlavickaKomprimovano) << QList<qint64>{n} << false;
    QTest::newRow("header: another size") << QList<Cast>{l1, DALSI} << z(Zasah::HlavickaVelikost) << QList<qint64>{n}
                                          << false;
    QTest::newRow("header: another checksum") << QList<Cast>{l1, DALSI} << z(Zasah::HlavickaChecksum)
                                              << QList<qint64>{n} << false;
    QTest::newRow("header: another name") << QList<Cast>{l1, DALSI} << z(Zasah::HlavickaJmeno) << QList<qint64>{n}
                                          << false;
    // -1 leaves the workbook part out entirely, while the relationships that lead to it stay.
    QTest::newRow("no workbook part") << QList<Cast>{l1} << -1 << QList<qint64>{n} << false;
    // A second xl/workbook.xml is added alongside the one balik writes.
    QTest::newRow("workbook part twice") << QList<Cast>{l1, {KNIHA, "<workbook/>"}} << z(Zasah::Zadny)
                                         << QList<qint64>{n} << false;
}

// Builds the workbook for the row: one requested sheet per entry of radky, with balik supplying
// the parts that hold them together, and compares the verdict and the byte count of the directory.
void TestCelistvost::soubory()
{
    QFETCH(QList<Cast>, casti);
    QFETCH(int, zasah);
    QFETCH(QList<qint64>, radky);
    QFETCH(bool, cely);
    // The formats asked for are always FORMATY, which is what balik's styles part holds.
    sesit::ZadaniSesitu zadani{.formaty = FORMATY};
    QStringList nazvy;
    // Sheets are named L1, L2, and so on in the order of radky, so that balik lists exactly the
    // sheets asked for.
    for (const qint64 r : radky) {
        nazvy.append(nazevListu(nazvy.size()));
        zadani.listy.push_back({.nazev = nazvy.back(), .radky = r});
    }
    // Every part outside xl/ is treated as an extra part reached from the package. For example,
    // DALSI's docProps/app.xml becomes rId2 with its own content type.
    QByteArrayList dalsi;
    for (const Cast& k : casti)
        if (!k.jmeno.startsWith("xl/"))
            dalsi.append(k.jmeno);
    // -1: without the workbook part.
    for (const Cast& k : balik(nazvy, {}, dalsi))
        if (zasah >= 0 || k.jmeno != KNIHA)
            casti.append(k);
    // Converting -1 to Zadny means the missing workbook part is the only flaw in that row.
    const Zasah z = zasah < 0 ? Zasah::Zadny : Zasah(zasah);
    const sesit::Celistvost c = precti(casti, z, zadani);
    QCOMPARE(c.cely, cely);
    // The sum of all parts' unpacked sizes is what c.obsah must report whenever the directory
    // reads. Velikost adds one to it, and a directory that does not read reports 0.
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
    // Unlike list(radky), this has no dimension, default row height or margins of its own; hlava
    // and konec carry whatever the row compares.
    return "<?xml version=\"1.0\"?>\n<worksheet>" + hlava + "<sheetData>" + RADKY + "</sheetData>" + konec +
           "</worksheet>";
}

// n merges A{i+1}:C{i+1} from i = od. For example, slouceni(2) gives A1:C1 and A2:C2, and
// slouceni(4499, 4501) gives A4502:C4502 up to A9000:C9000.
QByteArray slouceni(int n, qsizetype od = 0)
{
    QByteArray v;
    for (qsizetype i = od; i < od + n; ++i)
        v += "<mergeCell ref=\"A" + QByteArray::number(i + 1) + ":C" + QByteArray::number(i + 1) + "\"/>";
    return v;
}

// A mergeCells block whose count attribute states n.
QByteArray blokSlouceni(int n) { return "<mergeCells count=\"" + QByteArray::number(n) + "\">" + slouceni(n) + "</mergeCells>"; }

// A print-titles name for the sheet with the localSheetId `list`. By default it covers rows 1 and
// 2 of sheet L, the rows z asks for as titles 0 to 1, counted from 0.
QByteArray tituly(const QByteArray& list, const QByteArray& rozsah = "'L'!$1:$2")
{
    return "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"" + list + "\">" + rozsah + "</definedName>";
}

} // namespace

// Each row gives the XML before sheetData, the XML after it, the workbook's defined names, the
// request for sheet L, and whether the file must read whole.
void TestCelistvost::zadani_data()
{
    QTest::addColumn<QByteArray>("hlava");
    QTest::addColumn<QByteArray>("konec");
    QTest::addColumn<QByteArray>("definovane");
    QTest::addColumn<sesit::ZadaniListu>("zadani");
    QTest::addColumn<bool>("cely");
    // The request numbers columns from 0 and the file from 1: z's column 1 at width 10.28515625 is
    // min="2", and its hidden column 3 in format 1 at width 0 is min="4".
    const QByteArray sloupce = VYSKA + "<cols><col min=\"2\" max=\"2\" width=\"10.28515625\" customWidth=\"1\"/>"
                               "<col min=\"4\" max=\"4\" width=\"0\" style=\"1\" hidden=\"1\" customWidth=\"1\"/></cols>";
    const QByteArray okraje = OKRAJE;
    // &amp;Ch is the XML form of the header "&Ch" that z asks for.
    const QByteArray hlavaPata = "<headerFooter><oddHeader>&amp;Ch</oddHeader><oddFooter>f</oddFooter></headerFooter>";
    // A manual page break after row r, across every column up to 16383.
    const auto zlom = [](int r) { return "<brk id=\"" + QByteArray::number(r) + "\" max=\"16383\" man=\"1\"/>"; };
    // Breaks at 5 and 9, which are z.zlomy.
    const QByteArray zlomy = "<rowBreaks count=\"2\" manualBreakCount=\"2\">" + zlom(5) + zlom(9) + "</rowBreaks>";
    // What follows the rows when everything is asked for: two merges, the margins, the header and
    // footer, and the breaks.
    const QByteArray vse = blokSlouceni(2) + okraje + hlavaPata + zlomy;
    // The request that sloupce, vse and t match exactly; each "lisi" row keeps it and changes the
    // file instead.
    const sesit::ZadaniListu z{.nazev = QStringLiteral("L"),
                               .radky = RADKY.size(),
                               .slouceni = 2,
                               .sloupce = {{1, 10.28515625, false, 0}, {3, 0, true, 1}},
                               .zlomy = {5, 9},
                               .prvniTitul = 0,
                               .posledniTitul = 1,
                               .zahlavi = QStringLiteral("&Ch"),
                               .zapati = QStringLiteral("f")};
    // A copy of z with one field changed, for the rows where the file stays and the request
    // differs.
    const auto jine = [&z](auto zmena) {
        sesit::ZadaniListu v = z;
        zmena(v);
        return v;
    };
    const QByteArray t = tituly("0");
    QTest::newRow("all asked for") << sloupce << vse << t << z << true;
    // With nothing asked for, a sheet holding only the default row height and margins, with no
    // defined names, reads whole.
    QTest::newRow("nothing asked for") << VYSKA << okraje << QByteArray()
                                       << sesit::ZadaniListu{.nazev = QStringLiteral("L"), .radky = RADKY.size()} << true;
    // What the file says, against what the export asked for.
    const auto lisi = [&](const char* nazev, QByteArray h, QByteArray k, QByteArray d) {
        QTest::newRow(nazev) << h << k << d << z << false;
    };
    // QByteArray::replace removes every occurrence of co, not only the first.
    const auto bez = [](QByteArray v, const QByteArray& co) { return v.replace(co, ""); };
    // vse with its breaks block swapped for b.
    const auto sZlomy = [&](const QByteArray& b) { return blokSlouceni(2) + okraje + hlavaPata + b; };
    lisi("a column without its hiding", bez(sloupce, " hidden=\"1\""), vse, t);
    lisi("a column without its width", bez(sloupce, " width=\"10.28515625\""), vse, t);
    lisi("a column of another width", QByteArray(sloupce).replace("10.28515625", "10.2890625"), vse, t);
    lisi("a column without its format", bez(sloupce, " style=\"1\""), vse, t);
    lisi("a column of another format", QByteArray(sloupce).replace("style=\"1\"", "style=\"2\""), vse, t);
    lisi("a column lost", bez(sloupce, "<col min=\"2\" max=\"2\" width=\"10.28515625\" customWidth=\"1\"/>"), vse, t);
    lisi("a column moved", QByteArray(sloupce).replace("min=\"2\" max=\"2\"", "min=\"3\" max=\"3\""), vse, t);
    lisi("a column made a range", QByteArray(sloupce).replace("min=\"2\" max=\"2\"", "min=\"2\" max=\"3\""), vse, t);
    lisi("a column whose number does not read", QByteArray(sloupce).replace("</cols>", "<col min=\"x\" max=\"x\" width=\"1\"/></cols>"), vse, t);
    lisi("a column range ending before it starts", QByteArray(sloupce).replace("min=\"2\" max=\"2\"", "min=\"2\" max=\"1\""), vse, t);
    lisi("a column range more, ending before it starts",
         QByteArray(sloupce).replace("<col min=\"4\"", "<col min=\"3\" max=\"2\" width=\"1\"/><col min=\"4\""), vse, t);
    lisi("the last column lost", bez(sloupce, "<col min=\"4\" max=\"4\" width=\"0\" style=\"1\" hidden=\"1\" customWidth=\"1\"/>"), vse, t);
    // Compared column by column, such a range stops at the first column not asked for.
    lisi("a column range past the sheet's end", QByteArray(sloupce).replace("min=\"4\" max=\"4\"", "min=\"4\" max=\"4294967295\""), vse, t);
    // 4294967298 is 2^32 + 2: read in 32 bits it would wrap to column 2, the column that was asked
    // for, so it must be refused.
    lisi("a column numbered past 32 bits", QByteArray(sloupce).replace("min=\"2\" max=\"2\"", "min=\"4294967298\" max=\"4294967298\""), vse, t);
    // A hidden column must still carry its width of 0.
    lisi("a hidden column without its width", bez(sloupce, " width=\"0\""), vse, t);
    // hidden="0" on a shown column does not count as hiding, so the file reads whole.
    QTest::newRow("a column not hidden by its attribute")
        << QByteArray(sloupce).replace("width=\"10.28515625\"", "width=\"10.28515625\" hidden=\"0\"") << vse << t << z << true;
    // Each break row keeps the first break at 5 and changes only the second.
    lisi("a page break without its row", sloupce, sZlomy("<rowBreaks>" + zlom(5) + "<brk max=\"16383\" man=\"1\"/></rowBreaks>"), t);
    lisi("a page break at another row", sloupce, sZlomy("<rowBreaks>" + zlom(5) + zlom(10) + "</rowBreaks>"), t);
    lisi("a page break lost", sloupce, sZlomy("<rowBreaks>" + zlom(5) + "</rowBreaks>"), t);
    lisi("a page break more", sloupce, sZlomy("<rowBreaks>" + zlom(5) + zlom(9) + zlom(9) + "</rowBreaks>"), t);
    lisi("page breaks between columns", sloupce, sZlomy("<colBreaks>" + zlom(5) + zlom(9) + "</colBreaks>"), t);
    // Header and footer text is compared exactly, in its unescaped form.
    lisi("header emptied", sloupce, QByteArray(vse).replace("&amp;Ch", ""), t);
    lisi("header of another text", sloupce, QByteArray(vse).replace("&amp;Ch", "&amp;Cx"), t);
    lisi("header lost", sloupce, bez(vse, "<oddHeader>&amp;Ch</oddHeader>"), t);
    lisi("header twice", sloupce, QByteArray(vse).replace("<oddFooter>", "<oddHeader>&amp;Ch</oddHeader><oddFooter>"), t);
    lisi("footer lost", sloupce, bez(vse, "<oddFooter>f</oddFooter>"), t);
    lisi("footer of another text", sloupce, QByteArray(vse).replace(">f<", ">g<"), t);
    // The page set-up the library writes.
    lisi("page margins lost", sloupce, bez(vse, OKRAJE), t);
    lisi("page margins twice", sloupce, vse + OKRAJE, t);
    // Each margin attribute is dropped alone. The row name takes the text before '=', so "
    // left=\"0.7\"" gives "page margin left lost".
    for (const char* okraj : {" left=\"0.7\"", " right=\"0.7\"", " top=\"0.75\"", " bottom=\"0.75\"", " header=\"0.3\"", " footer=\"0.3\""})
        QTest::newRow(qPrintable(QStringLiteral("page margin%1 lost").arg(QString::fromLatin1(okraj).section(u'=', 0, 0))))
            << sloupce << bez(vse, okraj) << t << z << false;
    lisi("a page margin of another width", sloupce, QByteArray(vse).replace("header=\"0.3\"", "header=\"0.4\""), t);
    // The file keeps its margins while the request asks for another value of one of them.
    QTest::newRow("page margins not asked for")
        << sloupce << vse << t << jine([](auto& v) { v.okraje[5] = 0.5; }) << false;
    // The default row height is part of what the library writes, so losing it or changing it from
    // 15 is refused.
    QTest::newRow("the default row height lost") << bez(sloupce, VYSKA) << vse << t << z << false;
    QTest::newRow("the default row height of another value")
        << QByteArray(sloupce).replace("=\"15\"", "=\"16\"") << vse << t << z << false;
    QTest::newRow("the default row height not asked for")
        << sloupce << vse << t << jine([](auto& v) { v.vyskaRadku = 20; }) << false;
    // The print-title rows change the defined name while the sheet stays as asked.
    lisi("print titles lost", sloupce, vse, {});
    lisi("print titles of an empty range", sloupce, vse, tituly("0", "'L'!"));
    lisi("print titles without a range", sloupce, vse, tituly("0", ""));
    lisi("print titles of other rows", sloupce, vse, tituly("0", "'L'!$1:$3"));
    lisi("print titles naming another sheet", sloupce, vse, tituly("0", "'M'!$1:$2"));
    lisi("print titles twice", sloupce, vse, t + t);
    // A second name for sheet index 1, which the one-sheet workbook does not have.
    lisi("print titles of a sheet not there", sloupce, vse, t + tituly("1"));
    // localSheetId "x" is no number, so that name belongs to no sheet.
    lisi("print titles of no sheet", sloupce, vse, t + tituly("x"));
    // Leaving the sheet name unquoted in the reference is accepted.
    QTest::newRow("print titles naming the sheet unquoted") << sloupce << vse << tituly("0", "L!$1:$2") << z << true;
    // -1 for both titles means none were asked for, so the titles in the file are one too many.
    QTest::newRow("print titles not asked for")
        << sloupce << vse << t << jine([](auto& v) { v.prvniTitul = v.posledniTitul = -1; }) << false;
    QTest::newRow("header not asked for") << sloupce << vse << t << jine([](auto& v) { v.zahlavi.clear(); }) << false;
    QTest::newRow("footer not asked for") << sloupce << vse << t << jine([](auto& v) { v.zapati.clear(); }) << false;
    // The file has 2 merges and the request 3, then 1 on the next row; both directions are
    // refused.
    QTest::newRow("a merged range lost") << sloupce << vse << t << jine([](auto& v) { v.slouceni = 3; }) << false;
    QTest::newRow("a merged range more") << sloupce << vse << t << jine([](auto& v) { v.slouceni = 1; }) << false;
    // Defined names other than print titles are not compared.
    QTest::newRow("another defined name")
        << sloupce << vse << t + "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"0\">'L'!$A$1:$B$2</definedName>"
        << z << true;

    // The library's count attribute holds the count in 16 bits; it is not what is proved.
    const sesit::ZadaniListu jenSlouceni{.nazev = QStringLiteral("L"), .radky = RADKY.size(), .slouceni = 2};
    // count="0" with two ranges reads whole, because the ranges themselves are counted.
    QTest::newRow("count attribute wrapped") << VYSKA << "<mergeCells count=\"0\">" + slouceni(2) + "</mergeCells>" + OKRAJE
                                             << QByteArray() << jenSlouceni << true;
    // The merge block read after the margins still counts.
    QTest::newRow("merged ranges not right after the rows")
        << VYSKA << okraje + blokSlouceni(2) << QByteArray() << jenSlouceni << true;
    // Malformed merge blocks go where konec goes; hlava is empty, and each row is refused.
    const auto vadne = [&](const char* nazev, const QByteArray& blok) {
        QTest::newRow(nazev) << QByteArray() << blok << QByteArray() << jenSlouceni << false;
    };
    vadne("merged range misspelt", "<mergeCells count=\"2\"><mergeCell ref=\"A1:C1\"/><mergeCel ref=\"A2:C2\"/></mergeCells>");
    vadne("merged range of other characters", "<mergeCells count=\"2\"><mergeCell ref=\"A1:C1\"/><mergeCell ref=\"a2:c2\"/></mergeCells>");
    vadne("merged range empty", "<mergeCells count=\"2\"><mergeCell ref=\"A1:C1\"/><mergeCell ref=\"\"/></mergeCells>");
    // A reference of 40 letters is longer than any sheet's column, so the range is not one that a
    // sheet can hold.
    vadne("merged range longer than a sheet's",
          "<mergeCells count=\"2\"><mergeCell ref=\"A1:C1\"/><mergeCell ref=\"" + QByteArray(40, 'A') + "1:C1\"/></mergeCells>");
    vadne("merged range cut", "<mergeCells count=\"2\"><mergeCell ref=\"A1:C1\"/><mergeCell ref=\"A2:C2\"></mergeCells>");
    // The block never closes, with another element following in its place.
    vadne("merged ranges without their end", "<mergeCells count=\"2\">" + slouceni(2) + "<pageMargins/>");
    vadne("merged ranges without a count", "<mergeCells count=\"\">" + slouceni(2) + "</mergeCells>");
    // The opening tag lacks its '>', so the first range runs into it.
    vadne("merged ranges' start cut", "<mergeCells count=\"2\"" + slouceni(2) + "</mergeCells>");

    // Ranges across many pieces of inflate's output.
    const sesit::ZadaniListu mnoho{.nazev = QStringLiteral("L"), .radky = RADKY.size(), .slouceni = 9000};
    // 9000 ranges are far more than one piece of inflate's output, so the count must carry across
    // pieces.
    QTest::newRow("9000 merged ranges") << VYSKA << blokSlouceni(9000) + OKRAJE << QByteArray() << mnoho << true;
    // Ranges A1 to A4500 and A4502 to A9000 make 8999 in all, with A4501 missing, while the count
    // attribute still says 9000.
    QTest::newRow("one of 9000 merged ranges lost")
        << QByteArray() << "<mergeCells count=\"9000\">" + slouceni(4500) + slouceni(4499, 4501) + "</mergeCells>"
        << QByteArray() << mnoho << false;
}

// One sheet L holding RADKY, wrapped by the row's XML, with balik's parts for it and the row's
// defined names.
void TestCelistvost::zadani()
{
    QFETCH(QByteArray, hlava);
    QFETCH(QByteArray, konec);
    QFETCH(QByteArray, definovane);
    QFETCH(sesit::ZadaniListu, zadani);
    QFETCH(bool, cely);
    QList<Cast> casti{{LIST1, list(hlava, konec)}};
    casti.append(balik({QStringLiteral("L")}, definovane));
    // The request pairs the row's sheet with FORMATY, which balik's styles part holds.
    const sesit::Celistvost c = precti(casti, Zasah::Zadny, {{zadani}, FORMATY});
    QCOMPARE(c.cely, cely);
}

// The parts that hold a workbook of two sheets together, each changed as a disk that lost
// some of their bytes, or with the parts' names, would change it.
void TestCelistvost::struktura_data()
{
    // Each row names a part, the bytes to replace and their replacement, and the expected verdict;
    // a row can also add a part and a package relationship to it.
    QTest::addColumn<QByteArray>("cast");
    QTest::addColumn<QByteArray>("co");
    QTest::addColumn<QByteArray>("naCo"); // null: the part is lost
    QTest::addColumn<bool>("cely");
    QTest::addColumn<QByteArray>("pridana"); // the name of a part added, if any (null: none)
    QTest::addColumn<QByteArray>("vztah");   // the type of the package's relationship to that part, if any
    // cely defaults to false, since most rows expect a refusal.
    const auto radek = [](const char* nazev, const QByteArray& cast, const QByteArray& co, const QByteArray& naCo,
                          bool cely = false, const QByteArray& pridana = {}, const QByteArray& vztah = {}) {
        QTest::newRow(nazev) << cast << co << naCo << cely << pridana << vztah;
    };
    const QByteArray vlastnosti = "extended-properties";
    // The content type of the part `jmeno` given by its name.
    const auto typ = [](const QByteArray& jmeno, const QByteArray& typ) {
        // An Override for one part, ending the Types element; rows put it in place of "</Types>".
        return "<Override PartName=\"/" + jmeno + "\" ContentType=\"" + typ + "\"/></Types>";
    };
    // A null array erases the part. "" is empty but not null, and with an empty co it leaves the
    // part as it is.
    const QByteArray ztracena;
    // Nothing changes: the two-sheet workbook as balik and list write it must read whole.
    radek("whole", TYPY, "", "", true);
    radek("no content types", TYPY, "", ztracena);
    radek("no relationships of the package", VZTAHY, "", ztracena);
    radek("no relationships of the workbook", VZTAHY_KNIHY, "", ztracena);
    radek("no styles", STYLY, "", ztracena);
    radek("no workbook", KNIHA, "", ztracena);
    radek("no second sheet", LIST2, "", ztracena);
    // Content types
    radek("parts without a content type", TYPY,
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>", "");
    // Extensions match without regard to case.
    radek("a content type by the extension in capitals", TYPY, "Extension=\"rels\"", "Extension=\"RELS\"", true);
    // An Override for a part the archive does not hold.
    radek("a content type of a part not there", TYPY, "</Types>", "<Override PartName=\"/xl/x.xml\" ContentType=\"x\"/></Types>");
    // Without its leading slash the Override names no part, so the styles part loses its type.
    radek("a content type of a part named without its slash", TYPY, "PartName=\"/xl/styles.xml\"", "PartName=\"xxl/styles.xml\"");
    // Named as the extension that has a content type.
    const QByteArray vychoziXml = "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    // The Default for "xml" now gives the properties' type, so every .xml part without its own
    // Override would be typed as properties.
    const QByteArray vychoziVlastnosti = "<Default Extension=\"xml\" ContentType=\"" + TYP_DALSI + "\"/>";
    // The added part is named "xml", which has no extension, so the Default cannot type it.
    radek("a part without an extension", TYPY, vychoziXml, vychoziVlastnosti, false, "xml", vlastnosti);
    // "docProps/app.XML" takes the properties' type through the Default; with a different Default
    // on the same extension, the type also decides which parts belong.
    radek("a part whose extension is in capitals", TYPY, vychoziXml, vychoziVlastnosti, true, "docProps/app.XML", vlastnosti);
    // The Default's extension "x/app" spans a slash, and an extension is taken only from the last
    // segment of a name.
    radek("a part whose only dot is in its folder's name", TYPY, "</Types>",
          "<Default Extension=\"x/app\" ContentType=\"" + TYP_DALSI + "\"/></Types>", false, "docProps.x/app", vlastnosti);
    // Each part of the content type of what it is.
    const QByteArray typKnihy = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
    // The added part is reached by the package and has its own Override, so it reads whole.
    radek("the properties of their content type", TYPY, "</Types>", typ("docProps/app.xml", TYP_DALSI), true,
          "docProps/app.xml", vlastnosti);
    // Reached but typed only by the general xml Default, so it is not of the type its relationship
    // says.
    radek("the properties without their content type", TYPY, "", "", false, "docProps/app.xml", vlastnosti);
    // The core properties' type on a part reached as extended properties is refused.
    radek("the properties of the core properties' content type", TYPY, "</Types>",
          typ("docProps/app.xml", "application/vnd.openxmlformats-package.core-properties+xml"), false, "docProps/app.xml", vlastnosti);
    // The workbook typed as plain application/xml.
    radek("the workbook's content type lost", TYPY, typKnihy, "application/xml");
    radek("the workbook of a sheet's content type", TYPY, typKnihy,
          "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
    // Renaming the Override's part leaves the styles without a type and adds a type for a part
    // that is not there.
    radek("the styles' content type lost", TYPY, "<Override PartName=\"/xl/styles.xml\"", "<Override PartName=\"/xl/x.xml\"");
    radek("a sheet's content type lost", TYPY, "<Override PartName=\"/xl/worksheets/sheet2.xml\"", "<Override PartName=\"/xl/x.xml\"");
    // The package's relationships given application/xml by name override their rels Default and
    // are refused.
    radek("relationships of another content type", TYPY, "</Types>", typ("_rels/.rels", "application/xml"));
    // The same override with the relationships' own type is accepted.
    radek("relationships of their content type by name", TYPY, "</Types>",
          typ("_rels/.rels", "application/vnd.openxmlformats-package.relationships+xml"), true);
    // The part is typed correctly but reached by a relationship type the read-back does not take.
    radek("a part reached by a relationship of a type not known", TYPY, "</Types>", typ("docProps/app.xml", TYP_DALSI),
          false, "docProps/app.xml", "x-properties");
    // A part whose name is no name: the package's folder itself, where a target outside the
    // package would lead.
    radek("a part of no name", TYPY, "</Types>", typ("", TYP_DALSI), false, "", vlastnosti);
    // A folder ending in "_rels" that is not the relationships' folder.
    radek("a part in a folder named like the relationships'", TYPY, "</Types>", typ("docProps/x_rels/app.rels", TYP_DALSI),
          true, "docProps/x_rels/app.rels", vlastnosti);
    // Relationships
    radek("the workbook's relationship lost", VZTAHY, vztah(1, "officeDocument", KNIHA), "");
    // In the package's relationships, with the same target.
    radek("the workbook's relationship of another type", VZTAHY, "officeDocument", "document");
    // A second rId5 to the same workbook.
    radek("the workbook's relationship twice", VZTAHY, "</Relationships>", vztah(5, "officeDocument", KNIHA) + "</Relationships>");
    // With two sheets the styles are rId3.
    radek("the styles' relationship lost", VZTAHY_KNIHY, vztah(3, "styles", "styles.xml"), "");
    radek("a sheet's relationship lost", VZTAHY_KNIHY, vztah(2, "worksheet", "worksheets/sheet2.xml"), "");
    // The target stays and only the type becomes chartsheet.
    radek("a sheet's relationship of another type", VZTAHY_KNIHY, "worksheet\" Target=\"worksheets/sheet2", "chartsheet\" Target=\"worksheets/sheet2");
    // Both sheet relationships now lead to sheet2.xml, so sheet1 is reached by none.
    radek("sheets' relationships crossed", VZTAHY_KNIHY, "sheet1.xml\"/><Relationship Id=\"rId2", "sheet2.xml\"/><Relationship Id=\"rId2");
    radek("a relationship to a part not there", VZTAHY_KNIHY, "</Relationships>", vztah(9, "theme", "theme/theme1.xml") + "</Relationships>");
    // The styles take rId2, the second sheet's id.
    radek("a relationship's id twice", VZTAHY_KNIHY, "Id=\"rId3\"", "Id=\"rId2\"");
    // Relative to xl/, "../../" climbs above the package's root.
    radek("a relationship leading out of the package", VZTAHY_KNIHY, "</Relationships>", vztah(9, "theme", "../../x.xml") + "</Relationships>");
    // Leaving the package and coming back to the same part is still refused.
    radek("a relationship leading out of the package and back", VZTAHY_KNIHY, "Target=\"styles.xml\"",
          "Target=\"../../xl/styles.xml\"");
    // From xl/, this target is xl/_rels/workbook.xml.rels itself.
    radek("a relationship to a set of relationships", VZTAHY_KNIHY, "</Relationships>",
          vztah(9, "theme", "_rels/workbook.xml.rels") + "</Relationships>");
    // This targets [Content_Types].xml at the root.
    radek("a relationship to the content types", VZTAHY_KNIHY, "</Relationships>", vztah(9, "theme", "../[Content_Types].xml") + "</Relationships>");
    // External targets are not parts of the package and are accepted.
    radek("a relationship outside the package", VZTAHY_KNIHY, "</Relationships>",
          "<Relationship Id=\"rId9\" Type=\"" + TYP + "hyperlink\" Target=\"https://x/\" TargetMode=\"External\"/></Relationships>", true);
    // A target from the package root reaches the same part and is accepted.
    radek("a relationship from the root", VZTAHY_KNIHY, "Target=\"styles.xml\"", "Target=\"/xl/styles.xml\"", true);
    // From xl/, "../xl/./styles.xml" stays inside the package and resolves to xl/styles.xml.
    radek("a relationship through a folder above", VZTAHY_KNIHY, "Target=\"styles.xml\"", "Target=\"../xl/./styles.xml\"", true);
    // The workbook's sheets
    radek("a sheet lost from the workbook", KNIHA, "<sheet name=\"L2\" sheetId=\"2\" r:id=\"rId2\"/>", "");
    // A third sheet entry reuses rId2.
    radek("a sheet more in the workbook", KNIHA, "</sheets>", "<sheet name=\"L3\" sheetId=\"3\" r:id=\"rId2\"/></sheets>");
    radek("a sheet renamed", KNIHA, "name=\"L2\"", "name=\"L3\"");
    // Sheet order in the workbook is compared as well as names.
    radek("sheets in another order", KNIHA, "<sheet name=\"L1\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"L2\" sheetId=\"2\" r:id=\"rId2\"/>",
          "<sheet name=\"L2\" sheetId=\"2\" r:id=\"rId2\"/><sheet name=\"L1\" sheetId=\"1\" r:id=\"rId1\"/>");
    // Both sheets then reach sheet1.xml.
    radek("a sheet reaching the other's part", KNIHA, "r:id=\"rId2\"", "r:id=\"rId1\"");
    // rId3 is the styles' relationship, which is not a sheet.
    radek("a sheet reaching the styles", KNIHA, "r:id=\"rId2\"", "r:id=\"rId3\"");
    // Without the r: prefix the attribute is not the relationship id.
    radek("a sheet's relationship without its namespace", KNIHA, "r:id=\"rId2\"", "id=\"rId2\"");
    // The styles
    radek("a cell format lost", STYLY, "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>", "");
    radek("a cell format more", STYLY, "</cellXfs>", "<xf/></cellXfs>");
    radek("a font lost", STYLY, "<font><b/><sz val=\"10\"/><color theme=\"1\"/><name val=\"Arial CE\"/><family val=\"2\"/></font>", "");
    // A misspelt element name means that fill no longer counts, leaving two fills for a cell
    // format that uses fill 2.
    radek("a fill lost", STYLY, "<fill><patternFill patternType=\"solid\">", "<fill2><patternFill patternType=\"solid\">");
    // The same for the second border.
    radek("a border lost", STYLY, "<border><left style", "<border2><left style");
    radek("a cell style lost", STYLY, "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>", "</cellStyleXfs>");
    radek("a cell style more", STYLY, "</cellStyleXfs>", "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>");
    radek("a number format lost", STYLY, "<numFmt numFmtId=\"164\" formatCode=\"dd.mm.yyyy\"/>", "");
    // The numFmtId "x" is no number.
    radek("a number format of no number", STYLY, "</numFmts>", "<numFmt numFmtId=\"x\" formatCode=\"0\"/></numFmts>");
    radek("a number format of another code", STYLY, "formatCode=\"dd.mm.yyyy\"", "formatCode=\"d.m.yyyy\"");
    // The date's cell format uses the built-in 14 instead of 164, which holds "dd.mm.yyyy".
    radek("a date of a built-in number format", STYLY, "numFmtId=\"164\" fontId", "numFmtId=\"14\" fontId");
    // The custom format itself is renumbered 14, so 164 has no definition.
    radek("a date's number format numbered as a built-in one", STYLY, "numFmtId=\"164\"", "numFmtId=\"14\"");
    // xf 1 gains the date format, which FORMATY's second entry does not ask for.
    radek("a number format where none was asked for", STYLY, "<xf numFmtId=\"0\" fontId=\"1\"", "<xf numFmtId=\"164\" fontId=\"1\"");
    radek("a font of no number", STYLY, "fontId=\"1\"", "fontId=\"-1\"");
    // Font, fill and border ids one past their lists point at nothing.
    radek("a font past the last", STYLY, "fontId=\"1\"", "fontId=\"2\"");
    radek("a fill past the last", STYLY, "fillId=\"2\"", "fillId=\"3\"");
    radek("a border past the last", STYLY, "borderId=\"1\"", "borderId=\"2\"");
    // xf 1 is based on cell style 1 where only 0 exists.
    radek("a cell format of another cell style", STYLY, "xfId=\"0\" applyFont", "xfId=\"1\" applyFont");
    // What each format holds, each element lost alone.
    radek("bold lost", STYLY, "<b/><sz", "<sz");
    radek("bold where none was asked for", STYLY, "<font><sz val=\"11\"/>", "<font><b/><sz val=\"11\"/>");
    // val="0" turns bold off although the element is present.
    radek("bold turned off", STYLY, "<b/><sz", "<b val=\"0\"/><sz");
    radek("a font's size lost", STYLY, "<sz val=\"10\"/>", "");
    radek("the default font's size lost", STYLY, "<sz val=\"11\"/>", "");
    radek("a font of another size", STYLY, "<sz val=\"10\"/>", "<sz val=\"12\"/>");
    radek("a font's name lost", STYLY, "<name val=\"Arial CE\"/>", "");
    radek("the default font's name lost", STYLY, "<name val=\"Calibri\"/>", "");
    radek("a font of another name", STYLY, "Arial CE", "Arial");
    // Both fonts carry theme colour 1; losing it or replacing it with an rgb colour is refused.
    radek("the text's colour lost", STYLY, "<color theme=\"1\"/><name val=\"Arial CE\"/>", "<name val=\"Arial CE\"/>");
    radek("the text of another colour", STYLY, "<color theme=\"1\"/><name val=\"Arial CE\"/>", "<color rgb=\"FF000000\"/><name val=\"Arial CE\"/>");
    radek("an alignment lost", STYLY, "<alignment horizontal=\"left\" vertical=\"top\" wrapText=\"1\"/>", "");
    radek("wrapping lost", STYLY, " wrapText=\"1\"", "");
    radek("the horizontal alignment lost", STYLY, " horizontal=\"left\"", "");
    radek("the vertical alignment lost", STYLY, " vertical=\"top\"", "");
    radek("centred instead of left", STYLY, "horizontal=\"left\"", "horizontal=\"center\"");
    // xf 0 gains wrapping that the default format does not ask for.
    radek("an alignment where none was asked for", STYLY, "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>",
          "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"><alignment wrapText=\"1\"/></xf>");
    radek("a fill's colour lost", STYLY, "<fgColor rgb=\"FF99CCFF\"/>", "");
    radek("a fill of another colour", STYLY, "FF99CCFF", "FF99CCFE");
    radek("a fill's pattern lost", STYLY, "<patternFill patternType=\"solid\"><fgColor rgb=\"FF99CCFF\"/><bgColor indexed=\"64\"/></patternFill>", "");
    // darkGray for solid.
    radek("a fill's pattern of another kind", STYLY, "patternType=\"solid\"", "patternType=\"darkGray\"");
    radek("the gray fill's pattern lost", STYLY, "<patternFill patternType=\"gray125\"/>", "");
    radek("the empty fill's pattern lost", STYLY, "<patternFill patternType=\"none\"/>", "");
    // xf 0 gains the solid fill.
    radek("a fill where none was asked for", STYLY, "fillId=\"0\" borderId=\"0\" xfId=\"0\"/>", "fillId=\"2\" borderId=\"0\" xfId=\"0\"/>");
    // "<top/>" leaves the edge without a line.
    radek("an edge lost", STYLY, "<top style=\"thin\"><color auto=\"1\"/></top>", "<top/>");
    radek("an edge's colour lost", STYLY, "<bottom style=\"thin\"><color auto=\"1\"/></bottom>", "<bottom style=\"thin\"/>");
    radek("an edge of another line", STYLY, "<left style=\"thin\">", "<left style=\"medium\">");
    // The empty border 0 gains a left edge.
    radek("an edge where none was asked for", STYLY, "<border><left/>", "<border><left style=\"thin\"><color auto=\"1\"/></left>");
    radek("the cell style's name lost", STYLY, "<cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>", "");
    radek("the cell styles' names lost", STYLY, "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>", "");
    // The cell style must be named Normal, with builtinId 0 and based on xf 0.
    radek("the cell style of another name", STYLY, "name=\"Normal\"", "name=\"Normální\"");
    radek("the cell style built in as another", STYLY, "builtinId=\"0\"", "builtinId=\"1\"");
    radek("the cell style of another format", STYLY, "name=\"Normal\" xfId=\"0\"", "name=\"Normal\" xfId=\"1\"");
    // A second Normal cell style.
    radek("the cell style's name twice", STYLY, "</cellStyles>", "<cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>");
    // Only the styles part's own root makes it one.
    radek("the styles' root of another name", STYLY, "styleSheet", "styleSheex");
    // Parts added: only what a relationship reaches belongs to the package.
    radek("a part that nothing reaches", TYPY, "", "", false, "xl/x.xml");
    // A relationships part for a part that is not there is refused even though nothing reaches it.
    radek("relationships of a part not there", TYPY, "", "", false, "xl/_rels/x.xml.rels");
}

// Builds a whole two-sheet workbook, applies the row's one change, and compares the verdict.
void TestCelistvost::struktura()
{
    QFETCH(QByteArray, cast);
    QFETCH(QByteArray, co);
    QFETCH(QByteArray, naCo);
    QFETCH(bool, cely);
    QFETCH(QByteArray, pridana);
    QFETCH(QByteArray, vztah);
    // Two sheets, L1 and L2, both holding RADKY.
    const QStringList nazvy{nazevListu(0), nazevListu(1)};
    QList<Cast> casti{{LIST1, list(RADKY)}, {LIST2, list(RADKY)}};
    casti.append(balik(nazvy));
    // rId9 lies above every id balik writes to the package, so the added relationship takes no
    // existing id.
    for (Cast& c : casti)
        if (c.jmeno == VZTAHY && !vztah.isEmpty())
            c.obsah.replace("</Relationships>", ::vztah(9, vztah, pridana) + "</Relationships>");
    // An added part holds an empty body fitting its kind: relationships when its name ends in
    // .rels, otherwise properties.
    if (!pridana.isNull())
        casti.append({pridana, pridana.endsWith(".rels") ? "<Relationships/>" : "<Properties/>"});
    // The part the row names must exist; a name mistyped in the data fails here instead of passing
    // as "whole".
    const auto i = std::find_if(casti.begin(), casti.end(), [&cast](const Cast& c) { return c.jmeno == cast; });
    QVERIFY(i != casti.end());
    // A null replacement erases the part itself.
    if (naCo.isNull()) {
        casti.erase(i);
    } else if (!co.isEmpty()) {
        // co must be found, so an edit that no longer matches the XML cannot pass unnoticed as an
        // untouched file.
        QVERIFY2(i->obsah.contains(co), co.constData());
        i->obsah.replace(co, naCo);
    }
    // Both sheets are asked for with RADKY's row length and FORMATY.
    sesit::ZadaniSesitu zadani{.formaty = FORMATY};
    for (const QString& n : nazvy)
        zadani.listy.push_back({.nazev = n, .radky = RADKY.size()});
    QCOMPARE(precti(casti, Zasah::Zadny, zadani).cely, cely);
}

// A workbook of the writer with one sheet, whose rows the read-back is told are `radky`
// bytes long: the library's own headers show whether it was asked for the zip64 form.
void TestCelistvost::zip64_data()
{
    // Each row gives one sheet request and whether potrebujeZip64 must ask for the zip64 form.
    QTest::addColumn<sesit::ZadaniListu>("zadani");
    QTest::addColumn<bool>("zip64");
    constexpr qint64 GiB = qint64(1) << 30;
    // 200 MiB of rows and 200,000 merges stay below the limit.
    QTest::newRow("ordinary sheet") << sesit::ZadaniListu{.radky = 200 * 1024 * 1024, .slouceni = 200000} << false;
    // 4 GiB of rows alone does not fit in 32 bits.
    QTest::newRow("rows of 4 GiB") << sesit::ZadaniListu{.radky = 4 * GiB} << true;
    // The library takes a size of 0xFFFFFFFF for the zip64 form's mark.
    QTest::newRow("rows and a megabyte of the rest at 0xFFFFFFFF")
        << sesit::ZadaniListu{.radky = 4 * GiB - (1 << 20) - 1} << true;
    // One byte less than the 0xFFFFFFFF row: 4,294,967,296 − 1,048,576 − 2 + 1,048,576 =
    // 4,294,967,294, below the mark.
    QTest::newRow("rows and a megabyte of the rest below 4 GiB")
        << sesit::ZadaniListu{.radky = 4 * GiB - (1 << 20) - 2} << false;
    // 3 GiB of rows plus 16,777,216 merges, that is GiB / 64, pass 4 GiB together.
    QTest::newRow("merged ranges over 4 GiB") << sesit::ZadaniListu{.radky = 3 * GiB, .slouceni = GiB / 64} << true;
    // 128 bytes a column.
    const std::vector<sesit::SloupecListu> sloupce(100);
    // 100 columns at 128 bytes take 12,800 bytes, which the rows give up, so the total again
    // reaches 0xFFFFFFFF.
    QTest::newRow("rows, columns and a megabyte of the rest at 0xFFFFFFFF")
        << sesit::ZadaniListu{.radky = 4 * GiB - (1 << 20) - 1 - 100 * 128, .sloupce = sloupce} << true;
    // 99 columns leave the total 128 bytes below the mark.
    QTest::newRow("a column fewer") << sesit::ZadaniListu{.radky = 4 * GiB - (1 << 20) - 1 - 100 * 128,
                                                          .sloupce = {sloupce.begin() + 1, sloupce.end()}}
                                    << false;
}

void TestCelistvost::zip64()
{
    QFETCH(sesit::ZadaniListu, zadani);
    QFETCH(bool, zip64);
    // A small first sheet of 10 bytes goes with the tested one; the answer must follow from the
    // larger sheet.
    QCOMPARE(sesit::potrebujeZip64({sesit::ZadaniListu{.radky = 10}, zadani}), zip64);
}

// Whether the library is asked for the zip64 form is the writer's own estimate; here it is
// also forced, as for a sheet of more than 4 GiB, without writing one.
void TestCelistvost::sesitSeVsim_data()
{
    // The form is forced only in the "zip64" row; in the plain row the writer's own estimate
    // decides.
    QTest::addColumn<bool>("zip64");
    QTest::newRow("plain") << false;
    QTest::newRow("zip64") << true;
}

void TestCelistvost::sesitSeVsim()
{
    // A workbook of the writer with every element that the read-back compares reads back
    // whole, in the form asked for: each part's own header with the version of that form and,
    // in the zip64 form only, the zip64 field.
    QFETCH(bool, zip64);
    // odhadZip64 is shared by every Sesit; the old estimator is kept so the guard can put it back
    // after a failing QCOMPARE as well.
    const auto odhad = sesit::Sesit::odhadZip64;
    const auto vrat = qScopeGuard([odhad] { sesit::Sesit::odhadZip64 = odhad; });
    if (zip64)
        sesit::Sesit::odhadZip64 = [](const std::vector<sesit::ZadaniListu>&) { return true; };
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("s.xlsx"));
    // The second sheet's name has a space and an apostrophe, which a print-title reference must
    // quote.
    const QString L = QStringLiteral("L"), M = QStringLiteral("M n'a");
    {
        sesit::Sesit s(cesta);
        s.zacni({L, M});
        // Both sheets get the same cells, styles, merges and columns.
        for (const QString& nazev : {L, M}) {
            sesit::List* l = s.list(nazev);
            l->text(0, 0, QStringLiteral("a"));
            // A leap day.
            l->datum(0, 1, QDate(2024, 2, 29));
            sesit::Zmena vzhled;
            vzhled.pismo = QStringLiteral("Arial CE");
            vzhled.velikost = 14;
            vzhled.vodorovne = sesit::Vodorovne::NaStred;
            vzhled.svisle = sesit::Svisle::NaStred;
            vzhled.vypln = 0x00FF7F;
            l->zmenStyl({0, 1, 0, 1}, vzhled);
            l->oramuj({0, 1, 0, 1});
            // The same merge asked for twice.
            l->sluc({1, 0, 1, 2});
            l->sluc({1, 0, 1, 2});
            // Column 3 is widened, column 6 set to 0.5, and columns 5 and 4 hidden, with column 4
            // also given a wrapping format.
            l->sirkaSloupce(3, 20);
            l->sirkaSloupce(6, 0.5);
            l->skryjSloupec(5);
            sesit::Zmena z;
            z.zalomit = true;
            l->stylSloupce(4, z);
            l->skryjSloupec(4);
        }
        sesit::List* l = s.list(L);
        // The same page break asked for twice.
        l->zalomStranku(1);
        l->zalomStranku(1);
        // Sheet L repeats row 0 and sheet M rows 1 to 2, with the M n'a name quoted.
        l->tiskoveTituly(0, 0);
        // The header holds "_x0041_", which looks like an escape, along with & and <h>, which the
        // XML must escape.
        l->zahlaviZapati(QStringLiteral("&C_x0041_ & <h>"), QStringLiteral("f"));
        // M has a footer and an empty header.
        s.list(M)->zahlaviZapati(QString(), QStringLiteral("f"));
        s.list(M)->tiskoveTituly(1, 2);
        // dokonci runs the read-back; a file not whole ends the test here with an exception.
        s.dokonci();
    }
    QFile f(cesta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray d = f.readAll();
    // Little-endian reads of the zip headers: u16 at offset o and u32 built from two u16.
    const auto u16 = [&d](qsizetype o) { return uchar(d[o]) | uchar(d[o + 1]) << 8; };
    const auto u32 = [&](qsizetype o) { return quint32(u16(o)) | quint32(u16(o + 2)) << 16; };
    int casti = 0;
    // Walks the local file headers from offset 0 while the signature 0x04034b50 follows. Each step
    // passes the 30-byte header, the name, the extra field and the packed size from offset 18.
    for (qsizetype o = 0; o + 30 <= d.size() && u32(o) == 0x04034b50; ++casti) {
        const qsizetype jmeno = u16(o + 26), pole = u16(o + 28);
        // The version needed to extract is at offset 4: 45 for the zip64 form and 20 otherwise.
        QCOMPARE(u16(o + 4), zip64 ? 45 : 20);
        // In the zip64 form the extra field starts with header id 1, the zip64 field; the plain
        // form has no extra field at all.
        QCOMPARE(pole >= 4 && u16(o + 30 + jmeno) == 1, zip64);
        if (!zip64)
            QCOMPARE(pole, 0);
        o += 30 + jmeno + pole + qsizetype(u32(o + 18));
    }
    // The walk must reach every part the writer put in the file.
    QCOMPARE(casti, 10);
}

namespace {

// What the disk loses of the closed workbook: in part `cast` the first match of `co` becomes
// `naCo`, or the part is gone when `naCo` is null. `zmeneno` tells whether it was there to lose.
struct Ztrata {
    // The name of the part to change, compared with each part's UTF-8 name.
    QByteArray cast;
    // Only its first match in the part's text is replaced.
    QRegularExpression co;
    // A null value removes the whole part.
    QByteArray naCo;
    // Set by ztrat; the test checks it, so a pattern that matches nothing cannot pass as a
    // refusal.
    bool zmeneno = false;
};
// Shared between the test, which fills it from the row, and ztrat, which the writer calls with
// only the file's name.
Ztrata g_ztrata;

// A disk that lost some of the library's writes without a word, as the parts of the closed
// file show it.
void ztrat(const QByteArray& soubor)
{
    // A file that cannot be opened or split into parts is left as it is.
    QFile f(QFile::decodeName(soubor));
    if (!f.open(QIODevice::ReadWrite))
        return;
    QList<std::pair<QString, QByteArray>> casti;
    if (!xlsx::casti(f.readAll(), casti).isEmpty())
        return;
    QList<Cast> zbyle;
    for (auto& [jmeno, obsah] : casti) {
        QString text = QString::fromUtf8(obsah);
        // Each part's text is searched, but only the part named in g_ztrata is changed.
        const QRegularExpressionMatch m = g_ztrata.co.match(text);
        if (jmeno.toUtf8() == g_ztrata.cast && m.hasMatch()) {
            g_ztrata.zmeneno = true;
            // The part is dropped from the rewritten archive.
            if (g_ztrata.naCo.isNull())
                continue;
            // The match is replaced by its character offsets in the decoded text, then encoded
            // back to UTF-8.
            obsah = text.replace(m.capturedStart(), m.capturedLength(), QString::fromUtf8(g_ztrata.naCo)).toUtf8();
        }
        zbyle.append({jmeno.toUtf8(), obsah});
    }
    // The file is emptied and rewritten in place as a fresh archive of the remaining parts, with
    // no Zasah.
    f.resize(0);
    f.seek(0);
    f.write(zip(zbyle));
}

// Bit flags, so that one data row can list several exports; Vsechny is all four (1 + 2 + 4 + 8).
enum Vyvoz { Formatovany = 1, Neformatovany = 2, Oopp = 4, OoppPracovnici = 8, Vsechny = 15 };

} // namespace

void TestCelistvost::ztraceneZapisy_data()
{
    // Each row gives one export, the part to change, a regular expression and its replacement.
    QTest::addColumn<int>("vyvoz");
    QTest::addColumn<QByteArray>("cast");
    QTest::addColumn<QString>("co"); // a regular expression
    QTest::addColumn<QByteArray>("naCo");
    // The loss of the first match of the regular expression `vzor` in each export of `vyvozy`
    // where it is there to lose.
    const auto ztrata = [](const char* nazev, int vyvozy, const QByteArray& cast, const QString& vzor, const QByteArray& naCo) {
        // One row per export chosen in vyvozy, named like "formatted: bold lost".
        for (const auto& [v, jmeno] : {std::pair(Formatovany, "formatted"), std::pair(Neformatovany, "plain"),
                                       std::pair(Oopp, "equipment"), std::pair(OoppPracovnici, "equipment by workers")})
            if (vyvozy & v)
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(jmeno), QLatin1String(nazev))))
                    << int(v) << cast << vzor << naCo;
    };
    // Turns a literal string into an escaped pattern, for the rows that match exact bytes.
    const auto radek = [&ztrata](const char* nazev, Vyvoz v, const QByteArray& cast, const QByteArray& co, const QByteArray& naCo) {
        ztrata(nazev, v, cast, QRegularExpression::escape(QString::fromUtf8(co)), naCo);
    };
    const QByteArray ztracena;
    // The opening of a relationship element up to its type, so a row can name one relationship by
    // its id.
    const auto v = [](int id) { return "<Relationship Id=\"rId" + QByteArray::number(id) + "\" Type=\"" + TYP; };
    // An empty part name changes nothing, and the export must then save and read back.
    ztrata("nothing lost", Vsechny, {}, {}, {});
    radek("no content types", Formatovany, TYPY, "", ztracena);
    radek("no relationships of the package", Formatovany, VZTAHY, "", ztracena);
    radek("no relationships of the workbook", Neformatovany, VZTAHY_KNIHY, "", ztracena);
    radek("no styles", Formatovany, STYLY, "", ztracena);
    // The formatted export's one sheet, Kalvem, is dropped from the workbook's list.
    radek("formatted: its sheet lost from the workbook", Formatovany, KNIHA, "<sheet name=\"Kalvem\" sheetId=\"1\" r:id=\"rId1\"/>", "");
    radek("plain: the equipment's sheet lost from the workbook", Neformatovany, KNIHA,
          "<sheet name=\"OOPP\" sheetId=\"1\" r:id=\"rId1\"/>", "");
    radek("the workbook's relationship lost", Oopp, VZTAHY, v(1) + "officeDocument\" Target=\"xl/workbook.xml\"/>", "");
    radek("a sheet's relationship lost", Neformatovany, VZTAHY_KNIHY,
          v(2) + "worksheet\" Target=\"worksheets/sheet2.xml\"/>", "");
    radek("the styles' relationship lost", Formatovany, VZTAHY_KNIHY, v(3) + "styles\" Target=\"styles.xml\"/>", "");
    radek("a cell format lost", Formatovany, STYLY, "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>", "");
    // The formatted sheet's first hidden column is shown again.
    radek("column E shown", Formatovany, LIST1, " hidden=\"1\"", "");
    radek("column D without its width", Formatovany, LIST1, " width=\"52.28515625\"", "");
    // The break loses its row attribute, which the element renamed to x would have held.
    radek("a page break without its row", Formatovany, LIST1, "<brk id=\"", "<brk x=\"");
    // The equipment header's page number, page count and date are emptied.
    radek("the equipment's header emptied", Oopp, LIST1, "&amp;CStránka &amp;P z &amp;N&amp;R&amp;D</oddHeader>",
          "</oddHeader>");
    // The print-title range keeps its sheet name but loses its rows.
    radek("an empty print-title range", Oopp, KNIHA, "OOPP!$1:$4", "OOPP!");

    // Each part of the content type of what it is.
    const auto typ = [](const char* cast) { return QStringLiteral("<Override PartName=\"/%1\" [^>]*/>").arg(QLatin1String(cast)); };
    ztrata("the workbook's content type lost", Vsechny, TYPY, typ("xl/workbook.xml"), "");
    // The first match is the run of Overrides that stand next to each other.
    ztrata("every content type by name lost", Vsechny, TYPY, QStringLiteral("(<Override [^>]*/>)+"), "");
    ztrata("a sheet's content type lost", Neformatovany, TYPY, typ("xl/worksheets/sheet2.xml"), "");
    ztrata("the styles' content type lost", Formatovany, TYPY, typ("xl/styles.xml"), "");
    ztrata("the theme's content type lost", Oopp, TYPY, typ("xl/theme/theme1.xml"), "");
    ztrata("the core properties' content type lost", OoppPracovnici, TYPY, typ("docProps/core.xml"), "");
    ztrata("the extended properties' content type lost", Formatovany, TYPY, typ("docProps/app.xml"), "");
    // What each format holds, and the page set-up.
    const int tucne = Formatovany | Oopp | OoppPracovnici;
    const int arial = Oopp | OoppPracovnici;
    ztrata("bold lost", tucne, STYLY, QStringLiteral("<b/>"), "");
    // Label fonts are 10 or 12 points.
    ztrata("a label font's size lost", tucne, STYLY, QStringLiteral("<sz val=\"1[02]\"/>"), "");
    ztrata("the default font's size lost", Vsechny, STYLY, QStringLiteral("<sz val=\"11\"/>"), "");
    ztrata("a label font's name lost", arial, STYLY, QStringLiteral("<name val=\"Arial CE\"/>"), "");
    ztrata("the default font's name lost", Vsechny, STYLY, QStringLiteral("<name val=\"Calibri\"/>"), "");
    ztrata("an alignment lost", Vsechny, STYLY, QStringLiteral("<alignment [^>]*/>"), "");
    ztrata("wrapping lost", Formatovany | Neformatovany | Oopp, STYLY, QStringLiteral(" wrapText=\"1\""), "");
    ztrata("left alignment lost", Vsechny, STYLY, QStringLiteral(" horizontal=\"left\""), "");
    ztrata("top alignment lost", Vsechny, STYLY, QStringLiteral(" vertical=\"top\""), "");
    ztrata("centred alignment lost", arial, STYLY, QStringLiteral(" horizontal=\"center\""), "");
    ztrata("the label fill's colour lost", Vsechny, STYLY, QStringLiteral("<fgColor [^>]*/>"), "");
    // The non-greedy .*? stops at the solid fill's own closing tag.
    ztrata("the label fill's pattern lost", Vsechny, STYLY, QStringLiteral("<patternFill patternType=\"solid\">.*?</patternFill>"), "");
    ztrata("the gray fill's pattern lost", Vsechny, STYLY, QStringLiteral("<patternFill patternType=\"gray125\"/>"), "");
    // The edge keeps its element but loses its line.
    ztrata("an edge lost", Vsechny, STYLY, QStringLiteral("<left style=\"thin\"><color auto=\"1\"/></left>"), "<left/>");
    ztrata("the cell style lost", Vsechny, STYLY, QStringLiteral("<cellStyle [^>]*/>"), "");
    ztrata("the page margins lost", Vsechny, LIST1, QStringLiteral("<pageMargins [^>]*/>"), "");
    ztrata("the default row height lost", Vsechny, LIST1, QStringLiteral("<sheetFormatPr [^>]*/>"), "");
}

// The library's writes lost as on a failing disk, in the parts that hold each export's
// workbook together and in what the export asked of its sheets: the workbook is refused and
// the older file kept.
void TestCelistvost::ztraceneZapisy()
{
    QFETCH(int, vyvoz);
    QFETCH(QByteArray, cast);
    QFETCH(QString, co);
    QFETCH(QByteArray, naCo);
    // QRegularExpression is built from the row, so an invalid pattern in the data fails here.
    g_ztrata = {cast, QRegularExpression(co), naCo};
    QVERIFY(g_ztrata.co.isValid());
    // ztrat damages the closed file before the read-back sees it; the guard removes the hook so it
    // cannot affect the next test.
    sesit::Sesit::zavreno = ztrat;
    const auto vrat = qScopeGuard([] { sesit::Sesit::zavreno = nullptr; });
    Prostredi t;
    // Three risks in the Dílna system, each with one item of equipment named Rukavice and its id.
    for (qint64 id = 1; id <= 3; ++id) {
        data::riziko(t.db(), id, {{QStringLiteral("system"), QStringLiteral("Dílna")}});
        data::oop(t.db(), id, QStringLiteral("Rukavice %1").arg(id), QStringLiteral("A"));
    }
    const QString cil = t.slozka().filePath(QStringLiteral("sešit.xlsx"));
    // An older workbook already at the target; the export must replace it only with a workbook
    // that reads whole.
    const QByteArray stary("starší sešit");
    {
        QFile f(cil);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(stary);
    }
    sesit::Sesit s(cil);
    // The single bit in vyvoz picks the export; both equipment forms go through exportoopp::zapis,
    // and vyvoz == Oopp tells them apart.
    if (vyvoz == Formatovany) {
        exportrizik::VolbyFormatovane volby;
        volby.pole.set();
        exportrizik::formatovany(t.db(), {1, 2, 3}, volby, s, {});
    } else if (vyvoz == Neformatovany) {
        exportrizik::neformatovany(t.db(), {1, 2, 3}, {.kalvem = true, .oopp = true}, s, {});
    } else {
        exportoopp::Seznamy seznamy;
        seznamy.poskytnute = {{QStringLiteral("Novák"), QStringLiteral("Rukavice")}};
        seznamy.pocetVybranych = 1;
        exportoopp::zapis(s, {{QStringLiteral("Novák"), true}}, seznamy, vyvoz == Oopp, QStringLiteral("Dílna"), {});
    }
    // The error is kept so the checks below can look at its kind and text.
    std::optional<sesit::Chyba> chyba;
    try {
        s.dokonci();
    } catch (const sesit::Chyba& e) {
        chyba = e;
    }
    // Only the test's database and the target may remain: no temporary file is left, whether the
    // save succeeded or failed.
    QStringList zbylo = QDir(t.slozka().path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY(zbylo.removeOne(QFileInfo(t.cesta()).fileName()));
    QCOMPARE(zbylo, QStringList{QStringLiteral("sešit.xlsx")});
    // With nothing lost the save must succeed and the workbook must read back without error.
    if (cast.isEmpty()) {
        QVERIFY2(!chyba, chyba ? qPrintable(chyba->text()) : "");
        xlsx::Sesit x;
        QCOMPARE(x.nacti(cil), QString());
        return;
    }
    // The change has to have happened, or the refusal would prove nothing.
    QVERIFY(g_ztrata.zmeneno);
    QVERIFY(chyba);
    // The refusal is a write error and names the target.
    QCOMPARE(chyba->druh(), sesit::Chyba::Druh::Zapis);
    QCOMPARE(chyba->text(), QStringLiteral("Sešit %1 nelze uložit.").arg(cil));
    QFile f(cil);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The older workbook is kept byte for byte.
    QCOMPARE(f.readAll(), stary);
}
