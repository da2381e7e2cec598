#include "export/celistvost.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QScopeGuard>
#include <QXmlStreamReader>

#include <zlib.h>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace sesit {

namespace {

constexpr quint32 PODPIS_KONCE = 0x06054b50;
constexpr quint32 PODPIS_ZAZNAMU = 0x02014b50;
constexpr quint32 PODPIS_HLAVICKY = 0x04034b50;
// The fixed lengths of the end record, a directory record and a part's own header.
constexpr qint64 DELKA_KONCE = 22;
constexpr qint64 DELKA_ZAZNAMU = 46;
constexpr qint64 DELKA_HLAVICKY = 30;
// The longest comment of the end record.
constexpr qint64 NEJDELSI_POZNAMKA = 0xFFFF;
constexpr qsizetype KUS = 64 * 1024;

const QByteArray LIST = QByteArrayLiteral("xl/worksheets/sheet");
const QByteArray PRIPONA = QByteArrayLiteral(".xml");
const QByteArray RADKY = QByteArrayLiteral("<sheetData>");
const QByteArray BEZ_RADKU = QByteArrayLiteral("<sheetData/>");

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

// The index of the sheet that the part `jmeno` holds, or -1 for another part.
qsizetype cisloListu(const QByteArray& jmeno)
{
    if (!jmeno.startsWith(LIST) || !jmeno.endsWith(PRIPONA))
        return -1;
    bool ok = false;
    const int n = jmeno.mid(LIST.size(), jmeno.size() - LIST.size() - PRIPONA.size()).toInt(&ok);
    return ok && n >= 1 ? n - 1 : -1;
}

// One part as it is unpacked: XML that parses to its end. In a sheet (`radky` >= 0) the rows
// after <sheetData> are skipped by their count, and what follows them must be </sheetData>.
class Cast {
public:
    Cast(qint64 radky, qint64 velikost)
        : m_zbyva(radky)
        , m_faze(radky < 0 ? Faze::Zbytek : Faze::Hlava)
        , m_mez(velikost - radky)
    {
    }

    void pridej(const char* d, qsizetype n)
    {
        if (m_faze == Faze::Hlava) {
            m_hlava.append(d, n);
            const qsizetype zacatek = m_hlava.indexOf(RADKY);
            const qsizetype prazdny = m_hlava.indexOf(BEZ_RADKU);
            qsizetype konec = -1;
            if (zacatek >= 0)
                konec = zacatek + RADKY.size();
            else if (prazdny >= 0 && m_zbyva == 0)
                konec = prazdny + BEZ_RADKU.size();
            if (konec < 0) {
                // A sheet's head is what its part holds beside the rows; beyond that the
                // rows' start is missing.
                if (m_hlava.size() > m_mez)
                    m_faze = Faze::Vadna;
                return;
            }
            ctiXml(QByteArrayView(m_hlava).first(konec));
            m_konecRadku = zacatek >= 0;
            const QByteArray dal = m_hlava.mid(konec);
            m_hlava.clear();
            m_faze = Faze::Radky;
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
            m_faze = Faze::Zbytek;
        }
        if (m_faze == Faze::Zbytek && n > 0)
            ctiXml(QByteArrayView(d, n));
    }

    bool cela()
    {
        return m_faze == Faze::Zbytek && !m_xml.hasError() && m_xml.tokenType() == QXmlStreamReader::EndDocument;
    }

private:
    void ctiXml(QByteArrayView d)
    {
        m_xml.addData(d.toByteArray());
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_konecRadku && m_xml.tokenType() != QXmlStreamReader::Invalid) {
                m_konecRadku = false;
                if (!m_xml.isEndElement() || m_xml.name() != QLatin1String("sheetData"))
                    m_faze = Faze::Vadna;
            }
        }
    }

    enum class Faze { Hlava, Radky, Zbytek, Vadna };
    QXmlStreamReader m_xml;
    qint64 m_zbyva;
    Faze m_faze;
    qint64 m_mez;
    bool m_konecRadku = false; // the next token must end the rows
    QByteArray m_hlava;
};

// Unpacks the part that `z` describes into `cast`; the library deflates every part.
bool rozbal(int fd, const Zaznam& z, Cast& cast)
{
    QByteArray hlavicka;
    if (!precti(fd, z.hlavicka, DELKA_HLAVICKY, hlavicka) || u32(hlavicka.constData()) != PODPIS_HLAVICKY)
        return false;
    const qint64 data =
        z.hlavicka + DELKA_HLAVICKY + u16(hlavicka.constData() + 26) + u16(hlavicka.constData() + 28);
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
        if (s.avail_in == 0) {
            const qint64 n = std::min<qint64>(KUS, z.komprimovano - precteno);
            if (n == 0 || !precti(fd, data + precteno, n, vstup))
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
    }
    return s.avail_in == 0 && precteno == z.komprimovano && rozbaleno == z.velikost && crc == z.crc && cast.cela();
}

} // namespace

Celistvost celistvost(int fd, const std::vector<qint64>& radky)
{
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
    if (k < 0)
        return v;
    const char* e = konec.constData() + k;
    const int pocet = u16(e + 10);
    const qint64 delkaAdresare = u32(e + 12);
    const qint64 adresar = u32(e + 16);
    // The directory lies right before the end record.
    if (adresar + delkaAdresare != velikost - okno + k)
        return v;
    QByteArray a;
    if (!precti(fd, adresar, delkaAdresare, a))
        return v;
    std::vector<Zaznam> zaznamy;
    qint64 obsah = 0;
    qint64 o = 0;
    for (int i = 0; i < pocet; ++i) {
        if (o + DELKA_ZAZNAMU > delkaAdresare || u32(a.constData() + o) != PODPIS_ZAZNAMU)
            return v;
        const char* r = a.constData() + o;
        const qint64 delka = DELKA_ZAZNAMU + u16(r + 28) + u16(r + 30) + u16(r + 32);
        if (o + delka > delkaAdresare)
            return v;
        zaznamy.push_back(
            {QByteArray(r + DELKA_ZAZNAMU, u16(r + 28)), u32(r + 16), u32(r + 20), u32(r + 24), u32(r + 42)});
        obsah += zaznamy.back().velikost;
        o += delka;
    }
    if (o != delkaAdresare)
        return v;
    v.obsah = obsah;

    std::vector<bool> nalezene(radky.size());
    for (const Zaznam& z : zaznamy) {
        const qsizetype list = cisloListu(z.jmeno);
        if (list >= 0 && (std::size_t(list) >= radky.size() || nalezene[std::size_t(list)] ||
                          radky[std::size_t(list)] < 0))
            return v;
        Cast cast(list >= 0 ? radky[std::size_t(list)] : -1, z.velikost);
        if (!rozbal(fd, z, cast))
            return v;
        if (list >= 0)
            nalezene[std::size_t(list)] = true;
    }
    v.cely = std::all_of(nalezene.begin(), nalezene.end(), [](bool b) { return b; });
    return v;
}

} // namespace sesit
