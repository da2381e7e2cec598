#include "export/celistvost.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QScopeGuard>
#include <QXmlStreamReader>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <optional>
#include <cerrno>
#include <cstring>
#include <initializer_list>

#include <sys/stat.h>
#include <unistd.h>

namespace sesit {

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 PODPIS_KONCE = 0x06054b50;
constexpr quint32 PODPIS_KONCE64 = 0x06064b50;
constexpr quint32 PODPIS_ODKAZU64 = 0x07064b50;
constexpr quint32 PODPIS_ZAZNAMU = 0x02014b50;
constexpr quint32 PODPIS_HLAVICKY = 0x04034b50;
// The fixed lengths of the end record, its zip64 form and the locator of that form, a
// directory record and a part's own header.
constexpr qint64 DELKA_KONCE = 22;
constexpr qint64 DELKA_KONCE64 = 56;
constexpr qint64 DELKA_ODKAZU64 = 20;
constexpr qint64 DELKA_ZAZNAMU = 46;
constexpr qint64 DELKA_HLAVICKY = 30;
// The longest comment of the end record.
constexpr qint64 NEJDELSI_POZNAMKA = 0xFFFF;
// A field that says "see the zip64 form".
constexpr quint32 VIZ64 = 0xFFFFFFFF;
constexpr quint16 VIZ64_POCET = 0xFFFF;
constexpr quint16 POLE_ZIP64 = 0x0001;
constexpr qsizetype KUS = 64 * 1024;
// The longest cell range of a sheet ("XFD1048576:XFD1048576"), with room to spare.
constexpr qsizetype NEJDELSI_ODKAZ = 32;
// What a sheet's part holds at most beside its rows: per merged range and column as the
// library writes them, and the rest (the head, the header and footer, the page breaks).
constexpr qint64 NEJVICE_SLOUCENI = 64;
constexpr qint64 NEJVICE_SLOUPCE = 128;
constexpr qint64 NEJVICE_ZBYTEK = 1 << 20;

const QByteArray LIST = QByteArrayLiteral("xl/worksheets/sheet");
const QByteArray PRIPONA = QByteArrayLiteral(".xml");
const QByteArray KNIHA = QByteArrayLiteral("xl/workbook.xml");
const QByteArray RADKY = QByteArrayLiteral("<sheetData>");
const QByteArray BEZ_RADKU = QByteArrayLiteral("<sheetData/>");
const QByteArray KONEC_RADKU = QByteArrayLiteral("</sheetData>");
const QByteArray ZACATEK_SLOUCENI = QByteArrayLiteral("<mergeCells");
const QByteArray SLOUCENI = ZACATEK_SLOUCENI + QByteArrayLiteral(" count=\"");
const QByteArray SLOUCENI_ZA = QByteArrayLiteral("\">");
const QByteArray SLOUCENA = QByteArrayLiteral("<mergeCell ref=\"");
const QByteArray SLOUCENA_ZA = QByteArrayLiteral("\"/>");
const QByteArray KONEC_SLOUCENI = QByteArrayLiteral("</mergeCells>");
const QByteArray TYPY = QByteArrayLiteral("[Content_Types].xml");
const QByteArray PRIPONA_VZTAHU = QByteArrayLiteral(".rels");
const QByteArray SLOZKA_VZTAHU = QByteArrayLiteral("_rels/");
const QString TITULY = QStringLiteral("_xlnm.Print_Titles");
const QString VZTAHY_NS = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString TYP_KNIHY = VZTAHY_NS + QStringLiteral("/officeDocument");
const QString TYP_LISTU = VZTAHY_NS + QStringLiteral("/worksheet");
const QString TYP_STYLU = VZTAHY_NS + QStringLiteral("/styles");
const QString TYP_VZTAHU = QStringLiteral("application/vnd.openxmlformats-package.relationships+xml");
// The content type of the part that a relationship of each type reaches.
const QHash<QString, QString> TYPY_CILU{
    {TYP_KNIHY, QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml")},
    {TYP_LISTU, QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml")},
    {TYP_STYLU, QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml")},
    {VZTAHY_NS + QStringLiteral("/sharedStrings"),
     QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml")},
    {VZTAHY_NS + QStringLiteral("/theme"), QStringLiteral("application/vnd.openxmlformats-officedocument.theme+xml")},
    {VZTAHY_NS + QStringLiteral("/extended-properties"),
     QStringLiteral("application/vnd.openxmlformats-officedocument.extended-properties+xml")},
    {QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"),
     QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml")},
};
// The colour the library gives the text of every font: the theme's first, the automatic one.
const QString BARVA_TEXTU = QStringLiteral("theme:1");
// The colour of the edges of a frame.
const QString BARVA_OKRAJE = QStringLiteral("auto");
const QString TENKY = QStringLiteral("thin");
// The patterns of the two fills that the file format reserves first, and of a fill of one colour.
const QString BEZ_VZORU = QStringLiteral("none");
const QString VZOR_SEDY = QStringLiteral("gray125");
const QString PLNY = QStringLiteral("solid");
// The one cell style the library writes.
const QString NORMALNI = QStringLiteral("Normal");
// The first number format of a workbook's own; those below are built in.
constexpr qint64 VLASTNI_FORMATY_CISEL = 164;

quint16 u16(const char* p)
{
    const auto* b = reinterpret_cast<const uchar*>(p);
    return quint16(b[0] | b[1] << 8);
}

quint32 u32(const char* p)
{
    const auto* b = reinterpret_cast<const uchar*>(p);
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

quint64 u64(const char* p) { return quint64(u32(p)) | quint64(u32(p + 4)) << 32; }

bool precti(int fd, qint64 od, qint64 kolik, QByteArray& ven)
{
    ven.resize(qsizetype(kolik));
    qint64 hotovo = 0;
    while (hotovo < kolik) {
        const ssize_t n = ::pread(fd, ven.data() + hotovo, size_t(kolik - hotovo), off_t(od + hotovo));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        hotovo += n;
    }
    return true;
}

struct Zaznam {
    QByteArray jmeno;
    quint32 crc;
    qint64 komprimovano, velikost, hlavicka;
};

// The values of the fields in `pole` that say VIZ64, in this order, from the zip64 field among
// the extra fields `e` (of `delka` bytes). False when a value that must be there is not.
bool zip64(const char* e, qsizetype delka, std::initializer_list<qint64*> pole)
{
    if (std::none_of(pole.begin(), pole.end(), [](const qint64* p) { return *p == VIZ64; }))
        return true;
    const char* konec = e + delka;
    while (konec - e >= 4) {
        const quint16 id = u16(e);
        const qsizetype n = u16(e + 2);
        if (konec - e - 4 < n)
            return false;
        if (id == POLE_ZIP64) {
            const char* v = e + 4;
            for (qint64* p : pole) {
                if (*p != VIZ64)
                    continue;
                if (v + 8 > e + 4 + n)
                    return false;
                *p = qint64(u64(v));
                v += 8;
            }
            return true;
        }
        e += 4 + n;
    }
    return false;
}

// The index of the sheet that the part `jmeno` holds, or -1 for another part.
qsizetype cisloListu(const QByteArray& jmeno)
{
    if (!jmeno.startsWith(LIST) || !jmeno.endsWith(PRIPONA))
        return -1;
    bool ok = false;
    const int n = jmeno.mid(LIST.size(), jmeno.size() - LIST.size() - PRIPONA.size()).toInt(&ok);
    return ok && n >= 1 ? n - 1 : -1;
}

bool jeCislice(char c) { return c >= '0' && c <= '9'; }
bool jeOdkaz(char c) { return (c >= 'A' && c <= 'Z') || jeCislice(c) || c == ':'; }

// Whether `p` (of `n` bytes) starts with `vzor`: 1 yes, 0 when it ends before it could tell,
// -1 no.
int zacina(const char* p, qsizetype n, QByteArrayView vzor)
{
    const qsizetype k = std::min(n, vzor.size());
    if (std::memcmp(p, vzor.data(), size_t(k)) != 0)
        return -1;
    return k == vzor.size() ? 1 : 0;
}

// The length of the element at `p` (of `n` bytes) made of `pred`, one to NEJDELSI_ODKAZ
// characters that `znak` takes, and `za`; 0 when the bytes end before it could tell, -1 when
// it is something else.
template <typename Znak>
qsizetype prvek(const char* p, qsizetype n, QByteArrayView pred, Znak znak, QByteArrayView za)
{
    const int r = zacina(p, n, pred);
    if (r <= 0)
        return r;
    qsizetype j = pred.size();
    while (j < n && j - pred.size() < NEJDELSI_ODKAZ && znak(p[j]))
        ++j;
    if (j == n)
        return 0;
    if (j == pred.size())
        return -1;
    const int k = zacina(p + j, n - j, za);
    return k <= 0 ? k : j + za.size();
}

// What kind of part a part is by its name; the styles part is told by its root element, as
// only the relationships name it.
enum class Druh { List, Typy, Vztahy, Kniha, Jina };

struct Vztah {
    QString id, typ, cil;
    bool vnejsi = false; // outside the package
};

// A font, a fill, a border and a cell format of the styles part, as it reads.
struct Pismo {
    bool tucne = false;
    double velikost = -1;
    QString nazev, barva;
};
struct Vypln {
    QString vzor, barva; // the pattern (null without one) and its colour
};
using Okraje = std::array<std::pair<QString, QString>, 4>; // the left, top, bottom and right edge's style and colour
struct Xf {
    std::array<qint64, 5> id{}; // font, fill, border, cell style, number format
    QString vodorovne{}, svisle{};
    bool zalomit = false;
    bool operator==(const Xf&) const = default;
};
struct StylBunek {
    QString nazev;
    qint64 xf = -1, vestaveny = -1;
};

// What a part shows of what the export asked for and of how the package holds together.
struct Obsah {
    // a sheet
    qint64 slouceni = 0;
    std::size_t sloupce = 0; // the columns read, each as asked for
    std::vector<qint64> zlomy;
    QStringList zahlavi, zapati;
    std::vector<std::array<double, 6>> okraje;
    std::vector<double> vyskyRadku;
    // the content types
    QHash<QString, QString> vychozi;  // by extension in lower case
    QHash<QString, QString> prepsane; // by part name, with its leading "/"
    // a part's relationships
    std::vector<Vztah> vztahy;
    // the workbook
    std::vector<std::pair<QString, QString>> listy; // name and relationship of each sheet
    std::vector<std::pair<qint64, QString>> tituly; // the sheet of each print titles (-1: none that reads), their range
    // the styles
    bool styly = false;
    QHash<qint64, QString> formatyCisel; // the code of each (-1: a number that does not read)
    std::vector<Pismo> pisma;
    std::vector<Vypln> vyplne;
    std::vector<Okraje> ramecky;
    std::vector<Xf> stylyBunek, formaty;
    std::vector<StylBunek> pojmenovane;
    // a value that does not read
    bool vadny = false;
};

// The whole number of attribute `jmeno`, `chybi` without it; -1 for one that is no number.
qint64 cislo(const QXmlStreamAttributes& a, QLatin1StringView jmeno, qint64 chybi = -1)
{
    if (!a.hasAttribute(jmeno))
        return chybi;
    bool ok = false;
    const qint64 v = a.value(jmeno).toLongLong(&ok);
    return ok && v >= 0 ? v : -1;
}

bool pravda(QStringView v) { return v == u"1" || v == u"true"; }

// The number of attribute `jmeno`, -1 without it or for one that is no number.
double desetinne(const QXmlStreamAttributes& a, QLatin1StringView jmeno)
{
    bool ok = false;
    const double v = a.value(jmeno).toDouble(&ok);
    return ok ? v : -1;
}

// A colour as its element gives it: "auto", or the kind of its value and the value.
QString barva(const QXmlStreamAttributes& a)
{
    if (pravda(a.value("auto"_L1)))
        return BARVA_OKRAJE;
    for (const QLatin1StringView druh : {"rgb"_L1, "theme"_L1, "indexed"_L1})
        if (a.hasAttribute(druh))
            return druh + QLatin1Char(':') + a.value(druh).toString();
    return QString();
}

// One part as it is unpacked: XML that parses to its end. In a sheet (`list`) the rows after
// <sheetData> are skipped by their count, what follows them must be </sheetData>, and the
// merged ranges right after it are counted by a scan, not parsed; its columns are compared
// with those asked for as they are read.
class Cast {
public:
    Cast(Druh druh, const ZadaniListu* list, qint64 velikost)
        : m_druh(druh)
        , m_list(list)
        , m_zbyva(list ? list->radky : -1)
        , m_faze(list ? Faze::Hlava : Faze::Zbytek)
        , m_mez(velikost - m_zbyva)
    {
    }
    void pridej(const char* d, qsizetype n)
    {
        if (m_faze == Faze::Hlava) {
            m_okno.append(d, n);
            const qsizetype zacatek = m_okno.indexOf(RADKY);
            const qsizetype prazdny = m_okno.indexOf(BEZ_RADKU);
            qsizetype konec = -1;
            if (zacatek >= 0)
                konec = zacatek + RADKY.size();
            else if (prazdny >= 0 && m_zbyva == 0)
                konec = prazdny + BEZ_RADKU.size();
            if (konec < 0) {
                // A sheet's head is what its part holds beside the rows; beyond that the
                // rows' start is missing.
                if (m_okno.size() > m_mez)
                    m_faze = Faze::Vadna;
                return;
            }
            ctiXml(QByteArrayView(m_okno).first(konec));
            const QByteArray dal = m_okno.mid(konec);
            m_okno.clear();
            m_faze = zacatek >= 0 ? Faze::Radky : Faze::PredSloucenim;
            pridej(dal.constData(), dal.size());
            return;
        }
        if (m_faze == Faze::Radky) {
            const qint64 preskoc = std::min<qint64>(m_zbyva, n);
            m_zbyva -= preskoc;
            d += preskoc;
            n -= qsizetype(preskoc);
            if (m_zbyva > 0)
                return;
            m_faze = Faze::KonecRadku;
        }
        if (m_faze == Faze::KonecRadku || m_faze == Faze::PredSloucenim || m_faze == Faze::Slouceni) {
            m_okno.append(d, n);
            skenuj();
            return;
        }
        if (m_faze == Faze::Zbytek && n > 0)
            ctiXml(QByteArrayView(d, n));
    }

    bool cela() const
    {
        return m_faze == Faze::Zbytek && !m_xml.hasError() && m_xml.tokenType() == QXmlStreamReader::EndDocument;
    }

    Obsah& obsah() { return m_obsah; }

private:
    // The end of the rows and the merged ranges in the window; what cannot be told yet stays
    // there for the next piece.
    void skenuj()
    {
        const char* p = m_okno.constData();
        const qsizetype n = m_okno.size();
        qsizetype i = 0;
        for (;;) {
            qsizetype r = 0;
            if (m_faze == Faze::KonecRadku) {
                r = zacina(p + i, n - i, KONEC_RADKU);
                if (r > 0) {
                    ctiXml(KONEC_RADKU);
                    i += KONEC_RADKU.size();
                    m_faze = Faze::PredSloucenim;
                    continue;
                }
            } else if (m_faze == Faze::PredSloucenim) {
                r = prvek(p + i, n - i, SLOUCENI, jeCislice, SLOUCENI_ZA);
                if (r > 0) {
                    i += r;
                    m_faze = Faze::Slouceni;
                    continue;
                }
                // The library writes its merged ranges in one form: in another they are not its own.
                if (r < 0 && zacina(p + i, n - i, ZACATEK_SLOUCENI) < 0) {
                    // No merged ranges here: the rest is XML.
                    m_faze = Faze::Zbytek;
                    ctiXml(QByteArrayView(p + i, n - i));
                    m_okno.clear();
                    return;
                }
            } else {
                r = prvek(p + i, n - i, SLOUCENA, jeOdkaz, SLOUCENA_ZA);
                if (r > 0) {
                    ++m_obsah.slouceni;
                    i += r;
                    continue;
                }
                if (r < 0) {
                    r = zacina(p + i, n - i, KONEC_SLOUCENI);
                    if (r > 0) {
                        m_faze = Faze::Zbytek;
                        const qsizetype dal = i + KONEC_SLOUCENI.size();
                        ctiXml(QByteArrayView(p + dal, n - dal));
                        m_okno.clear();
                        return;
                    }
                }
            }
            if (r < 0) {
                m_faze = Faze::Vadna;
                m_okno.clear();
                return;
            }
            m_okno.remove(0, i);
            return;
        }
    }

    void ctiXml(QByteArrayView d)
    {
        m_xml.addData(d.toByteArray());
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                ++m_hloubka;
                zacatek();
                break;
            case QXmlStreamReader::Characters:
                if (m_text)
                    m_text->append(m_xml.text());
                break;
            case QXmlStreamReader::EndElement:
                m_text = nullptr;
                if (m_hloubka == m_hloubkaSkupiny)
                    m_skupina = {};
                --m_hloubka;
                break;
            default:
                break;
            }
        }
    }

    // An element that starts: what it says, by the kind of part and the group it is in.
    void zacatek()
    {
        const auto jmeno = m_xml.name();
        const QXmlStreamAttributes a = m_xml.attributes();
        Obsah& o = m_obsah;
        if (m_hloubka == 1)
            o.styly = m_druh == Druh::Jina && jmeno == QLatin1StringView("styleSheet");
        // The group of elements whose members are read: each at the depth right below it.
        static const QLatin1StringView SKUPINY[] = {"cols"_L1,    "rowBreaks"_L1,    "sheets"_L1,
                                                    "numFmts"_L1, "fonts"_L1,        "fills"_L1,
                                                    "borders"_L1, "cellStyleXfs"_L1, "cellXfs"_L1,
                                                    "cellStyles"_L1};
        if (m_skupina.isEmpty()) {
            for (const QLatin1StringView s : SKUPINY)
                if (jmeno == s) {
                    m_skupina = s;
                    m_hloubkaSkupiny = m_hloubka;
                    return;
                }
        }
        const bool clen = !m_skupina.isEmpty() && m_hloubka == m_hloubkaSkupiny + 1;
        switch (m_druh) {
        case Druh::List:
            if (jmeno == "mergeCell"_L1) {
                ++o.slouceni;
            } else if (clen && m_skupina == "cols"_L1 && jmeno == "col"_L1) {
                // A range is compared column by column with the next ones asked for: it ends
                // at the first that differs, however far the range claims to reach.
                const qint64 od = cislo(a, "min"_L1), po = cislo(a, "max"_L1);
                bool ok = false;
                const double sirka = a.value("width"_L1).toDouble(&ok);
                const qint64 styl = cislo(a, "style"_L1, 0);
                const bool skryty = pravda(a.value("hidden"_L1));
                const std::vector<SloupecListu>& sloupce = m_list->sloupce;
                for (qint64 c = od; ok && c <= po; ++c) {
                    const SloupecListu* s = o.sloupce < sloupce.size() ? &sloupce[o.sloupce] : nullptr;
                    ok = s && s->sloupec == c - 1 && s->sirka == sirka && s->skryty == skryty && s->styl == styl;
                    o.sloupce += ok;
                }
                o.vadny |= !ok || po < od;
            } else if (jmeno == "sheetFormatPr"_L1) {
                o.vyskyRadku.push_back(desetinne(a, "defaultRowHeight"_L1));
            } else if (jmeno == "pageMargins"_L1) {
                auto& m = o.okraje.emplace_back();
                const QLatin1StringView OKRAJE[] = {"left"_L1, "right"_L1, "top"_L1, "bottom"_L1, "header"_L1, "footer"_L1};
                for (std::size_t i = 0; i < m.size(); ++i)
                    m[i] = desetinne(a, OKRAJE[i]);
            } else if (clen && m_skupina == "rowBreaks"_L1 && jmeno == "brk"_L1) {
                o.zlomy.push_back(cislo(a, "id"_L1));
            } else if (jmeno == "oddHeader"_L1) {
                m_text = &o.zahlavi.emplace_back();
            } else if (jmeno == "oddFooter"_L1) {
                m_text = &o.zapati.emplace_back();
            }
            break;
        case Druh::Typy:
            if (jmeno == "Default"_L1)
                o.vychozi.insert(a.value("Extension"_L1).toString().toLower(), a.value("ContentType"_L1).toString());
            else if (jmeno == "Override"_L1)
                o.prepsane.insert(a.value("PartName"_L1).toString(), a.value("ContentType"_L1).toString());
            break;
        case Druh::Vztahy:
            if (jmeno == "Relationship"_L1)
                o.vztahy.push_back({a.value("Id"_L1).toString(), a.value("Type"_L1).toString(),
                                    a.value("Target"_L1).toString(), a.value("TargetMode"_L1) == "External"_L1});
            break;
        case Druh::Kniha:
            if (clen && jmeno == "sheet"_L1) {
                o.listy.emplace_back(a.value("name"_L1).toString(), a.value(VZTAHY_NS, "id"_L1).toString());
            } else if (jmeno == "definedName"_L1 && a.value("name"_L1) == TITULY) {
                o.tituly.emplace_back(cislo(a, "localSheetId"_L1), QString());
                m_text = &o.tituly.back().second;
            }
            break;
        case Druh::Jina:
            if (o.styly && !m_skupina.isEmpty())
                styl(jmeno, a, clen);
            break;
        }
    }

    // An element of the styles in a group: one of its members (`clen`) or inside one.
    void styl(QStringView jmeno, const QXmlStreamAttributes& a, bool clen)
    {
        Obsah& o = m_obsah;
        if (m_skupina == "numFmts"_L1) {
            if (clen)
                o.formatyCisel.insert(cislo(a, "numFmtId"_L1), a.value("formatCode"_L1).toString());
        } else if (m_skupina == "fonts"_L1) {
            if (clen)
                o.pisma.emplace_back();
            else if (jmeno == u"b")
                o.pisma.back().tucne = !a.hasAttribute("val"_L1) || pravda(a.value("val"_L1));
            else if (jmeno == u"sz")
                o.pisma.back().velikost = desetinne(a, "val"_L1);
            else if (jmeno == u"name")
                o.pisma.back().nazev = a.value("val"_L1).toString();
            else if (jmeno == u"color")
                o.pisma.back().barva = barva(a);
        } else if (m_skupina == "fills"_L1) {
            if (clen)
                o.vyplne.emplace_back();
            else if (jmeno == u"patternFill")
                o.vyplne.back().vzor = a.value("patternType"_L1).toString();
            else if (jmeno == u"fgColor")
                o.vyplne.back().barva = barva(a);
        } else if (m_skupina == "borders"_L1) {
            static const QLatin1StringView HRANY[] = {"left"_L1, "top"_L1, "bottom"_L1, "right"_L1};
            if (clen) {
                o.ramecky.emplace_back();
            } else if (jmeno == u"color") {
                if (m_hrana)
                    m_hrana->second = barva(a);
            } else {
                // The colour that follows is this edge's; the diagonal's is not read.
                const auto h = std::find(std::begin(HRANY), std::end(HRANY), jmeno);
                m_hrana = h == std::end(HRANY) ? nullptr : &o.ramecky.back()[std::size_t(h - std::begin(HRANY))];
                if (m_hrana)
                    m_hrana->first = a.value("style"_L1).toString();
            }
        } else if (m_skupina == "cellStyleXfs"_L1 || m_skupina == "cellXfs"_L1) {
            auto& xf = m_skupina == "cellXfs"_L1 ? o.formaty : o.stylyBunek;
            if (clen) {
                xf.push_back({.id = {cislo(a, "fontId"_L1, 0), cislo(a, "fillId"_L1, 0), cislo(a, "borderId"_L1, 0),
                                     cislo(a, "xfId"_L1, 0), cislo(a, "numFmtId"_L1, 0)}});
            } else if (jmeno == u"alignment") {
                xf.back().vodorovne = a.value("horizontal"_L1).toString();
                xf.back().svisle = a.value("vertical"_L1).toString();
                xf.back().zalomit = pravda(a.value("wrapText"_L1));
            }
        } else if (m_skupina == "cellStyles"_L1 && clen) {
            o.pojmenovane.push_back({a.value("name"_L1).toString(), cislo(a, "xfId"_L1), cislo(a, "builtinId"_L1)});
        }
    }

    enum class Faze { Hlava, Radky, KonecRadku, PredSloucenim, Slouceni, Zbytek, Vadna };
    QXmlStreamReader m_xml;
    Druh m_druh;
    const ZadaniListu* m_list; // what a sheet was asked to show
    qint64 m_zbyva;
    Faze m_faze;
    qint64 m_mez;
    QByteArray m_okno; // what is read of the head, or of the scanned end of the rows
    Obsah m_obsah;
    int m_hloubka = 0;
    QLatin1StringView m_skupina; // the group the element is in, if one that is read
    int m_hloubkaSkupiny = 0;
    QString* m_text = nullptr; // where the text of the element goes, if it is read
    std::pair<QString, QString>* m_hrana = nullptr; // the edge of a border being read
};

// Unpacks the part that `z` describes into `cast`; the library deflates every part. Its own
// header must say what the directory says: a reader may go by either. `dopust` after each
// piece.
bool rozbal(int fd, const Zaznam& z, Cast& cast, const std::function<void()>& dopust)
{
    QByteArray hlavicka, jmeno;
    if (!precti(fd, z.hlavicka, DELKA_HLAVICKY, hlavicka) || u32(hlavicka.constData()) != PODPIS_HLAVICKY)
        return false;
    const char* h = hlavicka.constData();
    const qsizetype delkaJmena = u16(h + 26);
    const qsizetype delkaPoli = u16(h + 28);
    qint64 komprimovano = u32(h + 18);
    qint64 velikost = u32(h + 22);
    if (!precti(fd, z.hlavicka + DELKA_HLAVICKY, delkaJmena + delkaPoli, jmeno) ||
        !zip64(jmeno.constData() + delkaJmena, delkaPoli, {&velikost, &komprimovano}))
        return false;
    jmeno.truncate(delkaJmena);
    if (jmeno != z.jmeno || u32(h + 14) != z.crc || komprimovano != z.komprimovano || velikost != z.velikost)
        return false;
    const qint64 data = z.hlavicka + DELKA_HLAVICKY + delkaJmena + delkaPoli;
    z_stream s{};
    if (inflateInit2(&s, -MAX_WBITS) != Z_OK)
        return false;
    const auto uvolni = qScopeGuard([&s] { inflateEnd(&s); });
    QByteArray vstup;
    QByteArray vystup(KUS, Qt::Uninitialized);
    uLong crc = crc32(0, nullptr, 0);
    qint64 precteno = 0;
    qint64 rozbaleno = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        // Once every byte is read, inflate still owes what did not fit its output: it is
        // called again until it ends the stream or can go no further (Z_BUF_ERROR).
        if (s.avail_in == 0 && precteno < z.komprimovano) {
            const qint64 n = std::min<qint64>(KUS, z.komprimovano - precteno);
            if (!precti(fd, data + precteno, n, vstup))
                return false;
            precteno += n;
            s.next_in = reinterpret_cast<Bytef*>(vstup.data());
            s.avail_in = uInt(n);
        }
        s.next_out = reinterpret_cast<Bytef*>(vystup.data());
        s.avail_out = uInt(KUS);
        rc = inflate(&s, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            return false;
        const qsizetype n = KUS - qsizetype(s.avail_out);
        rozbaleno += n;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(vystup.constData()), uInt(n));
        cast.pridej(vystup.constData(), n);
        if (dopust)
            dopust();
    }
    return s.avail_in == 0 && precteno == z.komprimovano && rozbaleno == z.velikost && crc == z.crc && cast.cela();
}

// Where the directory is, its length and its number of records, from the end record at
// `k` in `konec`, which is the file's last `konec.size()` bytes of `velikost`.
struct Adresar {
    qint64 zacatek = 0, delka = 0, pocet = 0;
};

bool adresar(int fd, const QByteArray& konec, qint64 k, qint64 velikost, Adresar& a)
{
    const char* e = konec.constData() + k;
    a.pocet = u16(e + 10);
    a.delka = u32(e + 12);
    a.zacatek = u32(e + 16);
    const qint64 zaznam = velikost - konec.size() + k;
    // The directory lies right before the end record, or, where a field of the end record
    // says so and the locator of its zip64 form is there, before that form and its locator.
    QByteArray odkaz, z64;
    const qint64 zaznam64 = zaznam - DELKA_ODKAZU64 - DELKA_KONCE64;
    if ((a.pocet != VIZ64_POCET && a.delka != VIZ64 && a.zacatek != VIZ64) ||
        !precti(fd, zaznam - DELKA_ODKAZU64, DELKA_ODKAZU64, odkaz) || u32(odkaz.constData()) != PODPIS_ODKAZU64)
        return a.zacatek + a.delka == zaznam;
    if (u64(odkaz.constData() + 8) != quint64(zaznam64) || !precti(fd, zaznam64, DELKA_KONCE64, z64) ||
        u32(z64.constData()) != PODPIS_KONCE64 || u64(z64.constData() + 4) != quint64(DELKA_KONCE64 - 12))
        return false;
    const quint64 pocet = u64(z64.constData() + 32);
    const quint64 delka = u64(z64.constData() + 40);
    const quint64 zacatek = u64(z64.constData() + 48);
    // Compared so that no sum wraps: a size past the file would be read into memory.
    if (delka > quint64(zaznam64) || zacatek != quint64(zaznam64) - delka)
        return false;
    a.pocet = qint64(pocet);
    a.delka = qint64(delka);
    a.zacatek = qint64(zacatek);
    return true;
}

// The part whose relationships the part `jmeno` holds ("" for the package's own), or nothing
// for a part that holds no relationships.
std::optional<QByteArray> zdrojVztahu(const QByteArray& jmeno)
{
    if (!jmeno.endsWith(PRIPONA_VZTAHU))
        return std::nullopt;
    const qsizetype lomitko = jmeno.lastIndexOf('/');
    const QByteArray slozka = jmeno.left(lomitko + 1);
    if (!slozka.endsWith(SLOZKA_VZTAHU) ||
        (slozka.size() > SLOZKA_VZTAHU.size() && slozka[slozka.size() - SLOZKA_VZTAHU.size() - 1] != '/'))
        return std::nullopt;
    return slozka.chopped(SLOZKA_VZTAHU.size()) + jmeno.mid(lomitko + 1).chopped(PRIPONA_VZTAHU.size());
}

// The part that the target `cil` names from the part `zdroj`; empty for one outside the package.
QByteArray cilVztahu(const QByteArray& zdroj, const QString& cil)
{
    QByteArrayList cesta;
    if (!cil.startsWith(QLatin1Char('/'))) {
        cesta = zdroj.left(zdroj.lastIndexOf('/') + 1).split('/');
        cesta.removeLast();
    }
    for (const QByteArray& c : cil.toUtf8().split('/')) {
        if (c.isEmpty() || c == ".")
            continue;
        if (c != "..")
            cesta.append(c);
        else if (cesta.isEmpty())
            return {};
        else
            cesta.removeLast();
    }
    return cesta.join('/');
}

// The part of the relationship of type `typ` in `vztahy` (of the part `zdroj`), when there is
// exactly one.
QByteArray jedinyCil(const std::vector<Vztah>& vztahy, const QByteArray& zdroj, const QString& typ)
{
    QByteArray v;
    int pocet = 0;
    for (const Vztah& r : vztahy)
        if (r.typ == typ && !r.vnejsi && ++pocet == 1)
            v = cilVztahu(zdroj, r.cil);
    return pocet == 1 ? v : QByteArray();
}

// The member `i` of `v`, or nothing for an index outside it.
template <typename T>
const T* clen(const std::vector<T>& v, qint64 i)
{
    return i >= 0 && quint64(i) < v.size() ? &v[std::size_t(i)] : nullptr;
}

// Whether the styles `s` hold exactly the cell formats `formaty`, each looking as asked for,
// beside the one cell style and the two reserved fills that every workbook of the library holds.
bool jakoFormaty(const Obsah& s, const std::vector<FormatBunky>& formaty)
{
    // The first fill is the default format's, compared with it; the second, which no format
    // names, is the other one the file format reserves.
    if (s.formaty.size() != formaty.size() || s.vyplne.size() < 2 || s.vyplne[1].vzor != VZOR_SEDY || s.stylyBunek != std::vector<Xf>(1) || s.pojmenovane.size() != 1 ||
        s.pojmenovane[0].nazev != NORMALNI || s.pojmenovane[0].xf != 0 || s.pojmenovane[0].vestaveny != 0 ||
        s.formatyCisel.contains(-1))
        return false;
    for (std::size_t i = 0; i < formaty.size(); ++i) {
        const FormatBunky& f = formaty[i];
        const Xf& x = s.formaty[i];
        const Pismo* p = clen(s.pisma, x.id[0]);
        const Vypln* v = clen(s.vyplne, x.id[1]);
        const Okraje* o = clen(s.ramecky, x.id[2]);
        if (!p || !v || !o || x.id[3] != 0 || x.vodorovne != f.vodorovne || x.svisle != f.svisle ||
            x.zalomit != f.zalomit || p->tucne != f.tucne || p->velikost != f.velikost || p->nazev != f.pismo ||
            p->barva != BARVA_TEXTU)
            return false;
        // The colour of a solid fill is its pattern's, opaque.
        if (v->vzor != (f.vypln ? PLNY : BEZ_VZORU) ||
            (f.vypln && v->barva != QStringLiteral("rgb:FF%1").arg(QString::number(*f.vypln, 16).toUpper().rightJustified(6, u'0'))))
            return false;
        for (std::size_t h = 0; h < o->size(); ++h) {
            const bool tenky = f.okraje & (1u << h);
            if ((*o)[h] != (tenky ? std::pair(TENKY, BARVA_OKRAJE) : std::pair<QString, QString>()))
                return false;
        }
        const qint64 cislo = x.id[4];
        if (f.formatCisla.isEmpty() ? cislo != 0
                                    : cislo < VLASTNI_FORMATY_CISEL || s.formatyCisel.value(cislo) != f.formatCisla)
            return false;
    }
    return true;
}

// Whether the package of the parts `casti` (each part's name and what it shows) holds
// together as celistvost() says, with the sheets and cell formats of `zadani`.
bool drziPohromade(const QHash<QByteArray, Obsah>& casti, const ZadaniSesitu& zadani)
{
    const auto typy = casti.constFind(TYPY);
    if (typy == casti.constEnd())
        return false;
    for (auto p = typy->prepsane.constBegin(); p != typy->prepsane.constEnd(); ++p)
        if (!p.key().startsWith(QLatin1Char('/')) || !casti.contains(p.key().mid(1).toUtf8()))
            return false;
    // The content type of a part: the one given for its name, or for its extension.
    const auto typ = [&t = *typy](const QByteArray& jmeno) {
        const auto p = t.prepsane.constFind(QLatin1Char('/') + QString::fromUtf8(jmeno));
        if (p != t.prepsane.constEnd())
            return *p;
        const qsizetype tecka = jmeno.lastIndexOf('.');
        return tecka > jmeno.lastIndexOf('/') ? t.vychozi.value(QString::fromUtf8(jmeno.mid(tecka + 1)).toLower())
                                              : QString();
    };
    QSet<QByteArray> dosazene;
    QHash<QByteArray, const std::vector<Vztah>*> vztahy; // by the part they belong to
    for (auto c = casti.constBegin(); c != casti.constEnd(); ++c) {
        const QByteArray& jmeno = c.key();
        const auto zdroj = zdrojVztahu(jmeno);
        if (jmeno == TYPY || !zdroj)
            continue;
        if ((!zdroj->isEmpty() && !casti.contains(*zdroj)) || typ(jmeno) != TYP_VZTAHU)
            return false;
        QSet<QString> id;
        for (const Vztah& r : c->vztahy) {
            if (id.contains(r.id))
                return false;
            id.insert(r.id);
            if (r.vnejsi)
                continue;
            const QByteArray cil = cilVztahu(*zdroj, r.cil);
            const auto typCile = TYPY_CILU.constFind(r.typ);
            if (!casti.contains(cil) || cil == TYPY || zdrojVztahu(cil) || typCile == TYPY_CILU.constEnd() ||
                typ(cil) != *typCile)
                return false;
            dosazene.insert(cil);
        }
        vztahy.insert(*zdroj, &c->vztahy);
    }
    for (auto c = casti.constBegin(); c != casti.constEnd(); ++c)
        if (c.key() != TYPY && !zdrojVztahu(c.key()) && !dosazene.contains(c.key()))
            return false;
    const auto balik = vztahy.constFind(QByteArray());
    if (balik == vztahy.constEnd() || jedinyCil(**balik, {}, TYP_KNIHY) != KNIHA)
        return false;

    // The workbook: its sheets in their order, each reaching its part, and its print titles.
    const auto kniha = vztahy.constFind(KNIHA);
    const Obsah& k = *casti.constFind(KNIHA);
    const std::vector<ZadaniListu>& listy = zadani.listy;
    if (kniha == vztahy.constEnd() || k.listy.size() != listy.size())
        return false;
    for (std::size_t i = 0; i < listy.size(); ++i) {
        const auto& [nazev, id] = k.listy[i];
        const auto r = std::find_if((*kniha)->begin(), (*kniha)->end(), [&id](const Vztah& v) { return v.id == id; });
        if (nazev != listy[i].nazev || r == (*kniha)->end() || r->typ != TYP_LISTU || r->vnejsi ||
            cilVztahu(KNIHA, r->cil) != LIST + QByteArray::number(qulonglong(i + 1)) + PRIPONA)
            return false;
    }
    std::vector<bool> tituly(listy.size());
    for (const auto& [list, rozsah] : k.tituly) {
        if (list < 0 || std::size_t(list) >= listy.size() || tituly[std::size_t(list)])
            return false;
        const ZadaniListu& l = listy[std::size_t(list)];
        const qsizetype vykricnik = rozsah.lastIndexOf(QLatin1Char('!'));
        QString kde = rozsah.left(vykricnik);
        if (kde.size() >= 2 && kde.startsWith(QLatin1Char('\'')) && kde.endsWith(QLatin1Char('\'')))
            kde = kde.mid(1, kde.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        if (l.prvniTitul < 0 || vykricnik < 0 || kde != l.nazev ||
            rozsah.mid(vykricnik + 1) != QStringLiteral("$%1:$%2").arg(l.prvniTitul + 1).arg(l.posledniTitul + 1))
            return false;
        tituly[std::size_t(list)] = true;
    }
    for (std::size_t i = 0; i < listy.size(); ++i)
        if (tituly[i] != (listy[i].prvniTitul >= 0))
            return false;

    const auto styly = casti.constFind(jedinyCil(**kniha, KNIHA, TYP_STYLU));
    return styly != casti.constEnd() && styly->styly && jakoFormaty(*styly, zadani.formaty);
}

// Whether the sheet shows what `l` asked of it.
bool jakoZadano(const Obsah& o, const ZadaniListu& l)
{
    const auto jeden = [](const QStringList& v, const QString& zadano) {
        return zadano.isEmpty() ? v.isEmpty() : v == QStringList{zadano};
    };
    return !o.vadny && o.slouceni == l.slouceni && o.sloupce == l.sloupce.size() && o.zlomy == l.zlomy &&
           jeden(o.zahlavi, l.zahlavi) && jeden(o.zapati, l.zapati) &&
           o.okraje == std::vector<std::array<double, 6>>{l.okraje} &&
           o.vyskyRadku == std::vector<double>{l.vyskaRadku};
}

} // namespace

Celistvost celistvost(int fd, const ZadaniSesitu& zadani, const std::function<void()>& dopust)
{
    const std::vector<ZadaniListu>& listy = zadani.listy;
    Celistvost v;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < DELKA_KONCE)
        return v;
    const qint64 velikost = st.st_size;
    // The end record is the last one whose comment reaches the end of the file.
    const qint64 okno = std::min(velikost, DELKA_KONCE + NEJDELSI_POZNAMKA);
    QByteArray konec;
    if (!precti(fd, velikost - okno, okno, konec))
        return v;
    qint64 k = okno - DELKA_KONCE;
    while (k >= 0 && (u32(konec.constData() + k) != PODPIS_KONCE ||
                      k + DELKA_KONCE + u16(konec.constData() + k + 20) != okno))
        --k;
    Adresar ad;
    if (k < 0 || !adresar(fd, konec, k, velikost, ad))
        return v;
    QByteArray a;
    if (!precti(fd, ad.zacatek, ad.delka, a))
        return v;
    std::vector<Zaznam> zaznamy;
    qint64 obsah = 0;
    qint64 o = 0;
    for (qint64 i = 0; i < ad.pocet; ++i) {
        if (o + DELKA_ZAZNAMU > ad.delka || u32(a.constData() + o) != PODPIS_ZAZNAMU)
            return v;
        const char* r = a.constData() + o;
        const qint64 delka = DELKA_ZAZNAMU + u16(r + 28) + u16(r + 30) + u16(r + 32);
        if (o + delka > ad.delka)
            return v;
        Zaznam z{QByteArray(r + DELKA_ZAZNAMU, u16(r + 28)), u32(r + 16), u32(r + 20), u32(r + 24), u32(r + 42)};
        if (!zip64(r + DELKA_ZAZNAMU + u16(r + 28), u16(r + 30), {&z.velikost, &z.komprimovano, &z.hlavicka}))
            return v;
        obsah += z.velikost;
        zaznamy.push_back(std::move(z));
        o += delka;
    }
    if (o != ad.delka)
        return v;
    v.obsah = obsah;

    // The parts in the order of the directory: the sheets are compared as they are read,
    // what the other parts say is kept for the package's structure.
    QHash<QByteArray, Obsah> casti;
    for (const Zaznam& z : zaznamy) {
        const qsizetype list = cisloListu(z.jmeno);
        // A part of no name would be the package's folder, where a target outside it leads.
        if (z.jmeno.isEmpty() || casti.contains(z.jmeno) ||
            (list >= 0 && (std::size_t(list) >= listy.size() || listy[std::size_t(list)].radky < 0)))
            return v;
        const Druh druh = list >= 0              ? Druh::List
                          : z.jmeno == TYPY      ? Druh::Typy
                          : zdrojVztahu(z.jmeno) ? Druh::Vztahy
                          : z.jmeno == KNIHA     ? Druh::Kniha
                                                 : Druh::Jina;
        Cast cast(druh, list >= 0 ? &listy[std::size_t(list)] : nullptr, z.velikost);
        if (!rozbal(fd, z, cast, dopust) || (list >= 0 && !jakoZadano(cast.obsah(), listy[std::size_t(list)])))
            return v;
        // A sheet's part holds nothing the structure needs beyond its name.
        casti.insert(z.jmeno, list >= 0 ? Obsah() : std::move(cast.obsah()));
    }
    v.cely = drziPohromade(casti, zadani);
    return v;
}

bool potrebujeZip64(const std::vector<ZadaniListu>& listy)
{
    return std::any_of(listy.begin(), listy.end(), [](const ZadaniListu& l) {
        return l.radky + NEJVICE_SLOUCENI * l.slouceni + NEJVICE_SLOUPCE * qint64(l.sloupce.size()) + NEJVICE_ZBYTEK >=
               VIZ64;
    });
}

} // namespace sesit
