/*
 * Reads a written .xlsx back so tests can check what it holds. rozbal unpacks the zip through its
 * central directory and inflates deflated parts with zlib. Sesit::nacti stores the parts by name,
 * then reads the shared strings, the styles, the workbook relationships and the workbook, and each
 * sheet it lists, in that order, because cells point to string and style indexes and sheets are
 * reached through relationship ids. An XML error in any part stops the load with a message naming
 * the part and position. The query methods then look sheets up by name and cells by address.
 */
#include "xlsx.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cmath>

namespace xlsx {

namespace {

// Little-endian, as zip stores its fields; the caller must keep `o` + 4 inside `d`.
quint32 u32(const QByteArray& d, qsizetype o)
{
    const auto* p = reinterpret_cast<const uchar*>(d.constData() + o);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 u16(const QByteArray& d, qsizetype o)
{
    const auto* p = reinterpret_cast<const uchar*>(d.constData() + o);
    return quint16(p[0] | p[1] << 8);
}

// Walks the central directory rather than the local headers, so the entries come out in directory
// order and the sizes are taken from the directory.
bool rozbal(const QByteArray& zip, QList<std::pair<QString, QByteArray>>& vystup, QString& chyba)
{
    qsizetype konec = -1;
    // The end record is at least 22 bytes, so the scan starts at the last place it could begin and
    // goes backwards past any trailing comment; the match nearest the end wins.
    for (qsizetype i = zip.size() - 22; i >= 0; --i)
        if (u32(zip, i) == 0x06054b50) {
            konec = i;
            break;
        }
    if (konec < 0) {
        chyba = QStringLiteral("no zip directory");
        return false;
    }
    // By the zip layout, the end record holds the entry count at +10 and the directory's offset at
    // +16.
    const int pocet = u16(zip, konec + 10);
    qsizetype o = u32(zip, konec + 16);
    for (int i = 0; i < pocet; ++i) {
        if (u32(zip, o) != 0x02014b50) {
            chyba = QStringLiteral("bad zip entry");
            return false;
        }
        const int metoda = u16(zip, o + 10);
        const quint32 komprimovano = u32(zip, o + 20);
        const quint32 velikost = u32(zip, o + 24);
        const int delkaJmena = u16(zip, o + 28);
        const qsizetype lokalni = u32(zip, o + 42);
        const QString jmeno = QString::fromUtf8(zip.mid(o + 46, delkaJmena));
        // The next directory entry follows the 46-byte fixed part, the name, the extra field and
        // the comment.
        o += 46 + delkaJmena + u16(zip, o + 30) + u16(zip, o + 32);
        // The data starts after the 30-byte local header and the local header's own name and extra
        // lengths, which need not equal the directory's.
        const qsizetype data = lokalni + 30 + u16(zip, lokalni + 26) + u16(zip, lokalni + 28);
        const QByteArray vstup = zip.mid(data, komprimovano);
        // Method 0 is copied as it is; any other method is inflated as deflate.
        if (metoda == 0) {
            vystup.append({jmeno, vstup});
            continue;
        }
        // Sized by the directory's uncompressed size: one inflate with Z_FINISH must end the
        // stream within this buffer, otherwise rc is not Z_STREAM_END and the unpack fails.
        QByteArray ven(qsizetype(velikost), '\0');
        z_stream z{};
        // Negative window bits select raw deflate with no zlib header, as zip stores it.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
            chyba = QStringLiteral("inflate");
            return false;
        }
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(vstup.constData()));
        z.avail_in = uInt(vstup.size());
        z.next_out = reinterpret_cast<Bytef*>(ven.data());
        z.avail_out = uInt(ven.size());
        const int rc = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        if (rc != Z_STREAM_END) {
            chyba = QStringLiteral("inflate of ") + jmeno;
            return false;
        }
        vystup.append({jmeno, ven});
    }
    return true;
}

QString atr(const QXmlStreamReader& x, const char* n) { return x.attributes().value(QLatin1String(n)).toString(); }

// A part that does not parse is an error: reading on would take a cut sheet for a short one.
QString chybaXml(const QXmlStreamReader& x, const QString& cast)
{
    if (!x.hasError())
        return {};
    return QStringLiteral("%1, line %2, column %3: %4")
        .arg(cast)
        .arg(x.lineNumber())
        .arg(x.columnNumber())
        .arg(x.errorString());
}

bool jeHex(QChar c) { return c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// The escapes of a cell text read from left to right: "_x" + `nejmene`..4 hex digits + "_" is
// the UTF-16 code they name when `cte` takes that code; a run it does not take stays as it is,
// its closing "_" included.
template<typename Cte>
QString dekoduj(const QString& t, int nejmene, Cte cte)
{
    QString v;
    qsizetype i = 0;
    while (i < t.size()) {
        qsizetype j = i + 2;
        // `j < size` checks that t[i + 1] exists before it is read.
        if (t[i] == u'_' && j < t.size() && t[i + 1] == u'x') {
            // Takes at most four hex digits: j stops at i + 6.
            while (j < t.size() && j < i + 6 && jeHex(t[j]))
                ++j;
            if (j - i - 2 >= nejmene && j < t.size() && t[j] == u'_') {
                const char16_t kod = char16_t(t.mid(i + 2, j - i - 2).toUInt(nullptr, 16));
                if (cte(kod))
                    v += QChar(kod);
                else
                    v += t.mid(i, j + 1 - i);
                // Both branches resume after the closing "_", so the run is never read a second
                // time.
                i = j + 1;
                continue;
            }
        }
        v += t[i++];
    }
    return v;
}

// A cell text as the spreadsheet programs show it. The format's rule reads four hex digits
// and any code; LibreOffice reads one to four, and only the codes that need the escape: the
// control characters, "_", U+FFFE and U+FFFF. A text that the two read alike is that text;
// otherwise both readings, so that a comparison shows where they part.
QString text(const QString& t)
{
    // Example: "_x0041_" reads as "A" here, but LibreOffice keeps it as "_x0041_" because 0x41 is
    // not one of its codes, so the result is "<format: A | LibreOffice: _x0041_>". "_x9_" is the
    // reverse: only LibreOffice turns it into a tab.
    const QString format = dekoduj(t, 4, [](char16_t) { return true; });
    const QString libreOffice =
        dekoduj(t, 1, [](char16_t k) { return k < 0x20 || k == u'_' || k == 0xFFFE || k == 0xFFFF; });
    if (format == libreOffice)
        return format;
    return QStringLiteral("<format: %1 | LibreOffice: %2>").arg(format, libreOffice);
}

} // namespace

// Bijective base 26. Column 0 gives c = 1 and "A". Column 26 gives c = 27: z = 0 makes "A", then c
// = 1 adds another "A", so "AA".
QString adresa(int sloupec, int radek)
{
    QString s;
    int c = sloupec + 1;
    while (c > 0) {
        const int z = (c - 1) % 26;
        s.prepend(QChar('A' + z));
        c = (c - 1) / 26;
    }
    return s + QString::number(radek);
}

QString casti(const QByteArray& zip, QList<std::pair<QString, QByteArray>>& ven)
{
    QString chyba;
    // The result of rozbal is not checked here: an empty error text marks success, and the parts
    // unpacked before a failure stay in `ven`.
    rozbal(zip, ven, chyba);
    return chyba;
}

QString Sesit::nacti(const QString& cesta)
{
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return f.errorString();
    QString chyba;
    QList<std::pair<QString, QByteArray>> casti;
    if (!rozbal(f.readAll(), casti, chyba))
        return chyba;
    // Parts are keyed by name, so a later duplicate name replaces an earlier one.
    for (const auto& [jmeno, obsah] : casti)
        m_soubory[jmeno] = obsah;

    const QString retezce = QStringLiteral("xl/sharedStrings.xml");
    // The shared strings are optional. Each <si> becomes one entry and its <t> runs are joined, so
    // index n matches the n-th <si> that cells refer to. An <si> with no text still takes its
    // place.
    if (m_soubory.contains(retezce)) {
        QXmlStreamReader x(m_soubory.value(retezce));
        QString aktualni;
        bool uvnitr = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                uvnitr = true;
                aktualni.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && uvnitr) {
                aktualni += text(x.readElementText());
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                m_retezce << aktualni;
                uvnitr = false;
            }
        }
        if (const QString e = chybaXml(x, retezce); !e.isEmpty())
            return e;
    }

    {
        // Number formats, fonts, fills and borders are collected in file order, so their position
        // is the id that each cellXfs <xf> uses to refer to them.
        QMap<int, QString> formaty;
        struct Pismo { bool b = false; double sz = 11; QString name; };
        std::vector<Pismo> pisma;
        QStringList vyplne, okraje;
        const QString styly = QStringLiteral("xl/styles.xml");
        QXmlStreamReader x(m_soubory.value(styly));
        // The section being read: <xf> appears under both cellStyleXfs and cellXfs, and only the
        // latter yields cell styles.
        QString oddil;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            const auto n = x.name();
            if (n == QLatin1String("numFmt"))
                formaty[atr(x, "numFmtId").toInt()] = atr(x, "formatCode");
            else if (n == QLatin1String("fonts") || n == QLatin1String("fills") || n == QLatin1String("borders") ||
                     n == QLatin1String("cellXfs") || n == QLatin1String("cellStyleXfs") ||
                     n == QLatin1String("cellStyles") || n == QLatin1String("dxfs"))
                oddil = n.toString();
            else if (oddil == QLatin1String("fonts") && n == QLatin1String("font"))
                pisma.push_back({});
            else if (oddil == QLatin1String("fonts") && n == QLatin1String("b"))
                pisma.back().b = true;
            else if (oddil == QLatin1String("fonts") && n == QLatin1String("sz"))
                pisma.back().sz = atr(x, "val").toDouble();
            else if (oddil == QLatin1String("fonts") && n == QLatin1String("name"))
                pisma.back().name = atr(x, "val");
            else if (oddil == QLatin1String("fills") && n == QLatin1String("fill"))
                vyplne << QString();
            else if (oddil == QLatin1String("fills") && n == QLatin1String("fgColor"))
                vyplne.last() = atr(x, "rgb").right(6);
            else if (oddil == QLatin1String("borders") && n == QLatin1String("border"))
                okraje << QString();
            else if (oddil == QLatin1String("borders") &&
                     (n == QLatin1String("left") || n == QLatin1String("top") || n == QLatin1String("bottom") ||
                      n == QLatin1String("right"))) {
                // Only thin edges are recorded, by their upper-case first letter: "left" gives
                // 'L'.
                if (atr(x, "style") == QLatin1String("thin"))
                    okraje.last() += n.at(0).toUpper();
            } else if (oddil == QLatin1String("cellXfs") && n == QLatin1String("xf")) {
                Styl s;
                const auto& p = pisma.at(std::size_t(atr(x, "fontId").toInt()));
                s.tucne = p.b;
                s.velikost = p.sz;
                s.pismo = p.name;
                s.vypln = vyplne.value(atr(x, "fillId").toInt());
                QString o = okraje.value(atr(x, "borderId").toInt());
                // Puts the edges in LTBR order whatever order the file uses: left, right, top,
                // bottom collected as "LRTB" give "LTBR".
                QString serazene;
                for (QChar ch : QStringLiteral("LTBR"))
                    if (o.contains(ch))
                        serazene += ch;
                s.okraje = serazene;
                const int nf = atr(x, "numFmtId").toInt();
                // Id 0 is the general format. An id without a <numFmt> entry is kept as its
                // number, e.g. "14".
                s.formatCisla = nf == 0 ? QString() : formaty.value(nf, QString::number(nf));
                m_styly.push_back(s);
            } else if (oddil == QLatin1String("cellXfs") && n == QLatin1String("alignment")) {
                // An <alignment> belongs to the <xf> pushed last.
                m_styly.back().vodorovne = atr(x, "horizontal");
                m_styly.back().svisle = atr(x, "vertical");
                m_styly.back().zalomit = atr(x, "wrapText") == QLatin1String("1");
            }
        }
        if (const QString e = chybaXml(x, styly); !e.isEmpty())
            return e;
        // Keeps index 0 valid for the fallback in styl().
        if (m_styly.empty())
            m_styly.push_back({});
    }

    // Relationship Id to Target, so that a sheet's r:id can be turned into a part path.
    QMap<QString, QString> cile;
    {
        const QString vztahy = QStringLiteral("xl/_rels/workbook.xml.rels");
        QXmlStreamReader x(m_soubory.value(vztahy));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("Relationship"))
                cile[atr(x, "Id")] = atr(x, "Target");
        }
        if (const QString e = chybaXml(x, vztahy); !e.isEmpty())
            return e;
    }
    const QString sesit = QStringLiteral("xl/workbook.xml");
    QXmlStreamReader wb(m_soubory.value(sesit));
    int aktivni = 0;
    while (!wb.atEnd()) {
        wb.readNext();
        if (!wb.isStartElement())
            continue;
        // Without activeTab the first sheet is the active one.
        if (wb.name() == QLatin1String("workbookView") && !atr(wb, "activeTab").isEmpty())
            aktivni = atr(wb, "activeTab").toInt();
        if (wb.name() != QLatin1String("sheet"))
            continue;
        List l;
        l.nazev = atr(wb, "name");
        // Targets are relative to xl/: "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml".
        // The attribute is looked up by its prefixed name "r:id".
        const QString cil = QStringLiteral("xl/") + cile.value(wb.attributes().value(QStringLiteral("r:id")).toString());
        QXmlStreamReader x(m_soubory.value(cil));
        QString adresaBunky;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            const auto n = x.name();
            if (n == QLatin1String("col")) {
                // <col> min and max count from 1, while the maps count from 0; only the first 64
                // columns are kept.
                for (int c = atr(x, "min").toInt(); c <= atr(x, "max").toInt() && c <= 64; ++c) {
                    // The file holds the width with the cell padding; the user sees it without.
                    const double w = atr(x, "width").toDouble();
                    // Example: 10.71 → (74.97 − 5) / 7 = 9.9957 → rounded to hundredths, 10.
                    // Widths of 1 or less stay as written.
                    l.sirky[c - 1] = w > 1 ? std::round((w * 7 - 5) / 7 * 100) / 100 : w;
                    l.skryte[c - 1] = atr(x, "hidden") == QLatin1String("1");
                }
            } else if (n == QLatin1String("row")) {
                const int r = atr(x, "r").toInt();
                // The highest row number seen, including rows that have no cells.
                l.posledniRadek = std::max(l.posledniRadek, r);
                if (atr(x, "customHeight") == QLatin1String("1"))
                    l.vysky[r] = atr(x, "ht").toDouble();
            } else if (n == QLatin1String("c")) {
                // The <v>, <t> and <f> elements that follow attach to this address. A cell with no
                // value stays Prazdna, and a second <c> with the same address replaces the first.
                adresaBunky = atr(x, "r");
                Bunka b;
                b.styl = atr(x, "s").toInt();
                b.druh = Bunka::Druh::Prazdna;
                const QString t = atr(x, "t");
                if (t == QLatin1String("s") || t == QLatin1String("str") || t == QLatin1String("inlineStr"))
                    b.druh = Bunka::Druh::Text;
                l.bunky[adresaBunky] = b;
            } else if (n == QLatin1String("v")) {
                Bunka& b = l.bunky[adresaBunky];
                const QString v = x.readElementText();
                if (b.druh == Bunka::Druh::Text) {
                    // The value is taken as an index into the shared strings; an index out of
                    // range gives an empty text.
                    b.text = m_retezce.value(v.toInt());
                } else {
                    // Excel and openpyxl refuse the whole file for a number such as "INF".
                    bool ok = false;
                    // Every cell with a <v> that is not of a text type becomes a number, and its
                    // text keeps the digits as written, e.g. "0.1".
                    b.druh = Bunka::Druh::Cislo;
                    b.cislo = v.toDouble(&ok);
                    b.text = v;
                    // One bad number fails the whole load.
                    if (!ok || !std::isfinite(b.cislo))
                        return QStringLiteral("%1: the cell %2 holds no number: %3").arg(cil, adresaBunky, v);
                }
            } else if (n == QLatin1String("t")) {
                // A string written in the cell itself: <is><t>text</t></is>.
                Bunka& b = l.bunky[adresaBunky];
                // Appended, because an inline string can hold several runs.
                b.text += text(x.readElementText());
            } else if (n == QLatin1String("f")) {
                l.bunky[adresaBunky].text = QStringLiteral("=") + x.readElementText();
                l.bunky[adresaBunky].druh = Bunka::Druh::Zadna; // a formula is never expected
            } else if (n == QLatin1String("mergeCell")) {
                l.slouceni << atr(x, "ref");
            } else if (n == QLatin1String("brk") && !atr(x, "id").isEmpty()) {
                l.zlomy << atr(x, "id").toInt();
            } else if (n == QLatin1String("selection")) {
                l.vyber = atr(x, "activeCell");
            }
        }
        if (const QString e = chybaXml(x, cil); !e.isEmpty())
            return e;
        // A sheet with no selection has A1 as its active cell.
        if (l.vyber.isEmpty())
            l.vyber = QStringLiteral("A1");
        m_listy.push_back(l);
    }
    if (const QString e = chybaXml(wb, sesit); !e.isEmpty())
        return e;
    // An activeTab beyond the sheets read marks no sheet active.
    if (aktivni < int(m_listy.size()))
        m_listy[std::size_t(aktivni)].aktivni = true;
    return {};
}

QStringList Sesit::nazvy() const
{
    QStringList r;
    for (const List& l : m_listy)
        r << l.nazev;
    return r;
}

const List* Sesit::list(const QString& nazev) const
{
    for (const List& l : m_listy)
        if (l.nazev == nazev)
            return &l;
    return nullptr;
}

const Styl& Sesit::styl(const Bunka& b) const
{
    // A style index outside the styles read falls back to style 0.
    return m_styly.at(std::size_t(b.styl) < m_styly.size() ? std::size_t(b.styl) : 0);
}

const Bunka* Sesit::bunka(const QString& list, const QString& a) const
{
    const List* l = this->list(list);
    if (!l)
        return nullptr;
    auto it = l->bunky.find(a);
    // QMap::find gives the address exactly as written; "a1" does not match "A1".
    return it == l->bunky.end() ? nullptr : &*it;
}

const Styl* Sesit::stylBunky(const QString& list, const QString& a) const
{
    const Bunka* b = bunka(list, a);
    return b ? &styl(*b) : nullptr;
}

QString Sesit::hodnota(const QString& list, const QString& a) const
{
    const Bunka* b = bunka(list, a);
    if (!b)
        return QStringLiteral("<none>");
    switch (b->druh) {
    case Bunka::Druh::Text:
        return b->text;
    case Bunka::Druh::Cislo:
        // A date is a number shown by a date format.
        if (styl(*b).formatCisla.contains(QLatin1String("yyyy")))
            return QStringLiteral("d:") +
                   QDate(1899, 12, 30).addDays(qint64(b->cislo)).toString(QStringLiteral("dd.MM.yyyy"));
        // Fifteen significant digits in the shortest form: 0.1 gives "0.1", 1e20 gives "1e+20".
        return QString::number(b->cislo, 'g', 15);
    case Bunka::Druh::Prazdna:
        return QString();
    case Bunka::Druh::Zadna:
        break;
    }
    // Only formula cells get here, e.g. "<formula>=SUM(A1:A2)".
    return QStringLiteral("<formula>") + b->text;
}

QStringList Sesit::radek(const QString& list, int r, int pocet) const
{
    QStringList v;
    for (int c = 0; c < pocet; ++c)
        v << hodnota(list, adresa(c, r));
    return v;
}

} // namespace xlsx
