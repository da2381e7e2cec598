#include "export/sesit.h"

#include "db/database.h"
#include "db/ochrana/docasny.h"
#include "db/ochrana/umisteni.h"
#include "db/ochrana/zamek.h"
#include "db/ochrana/zpravy.h"
#include "export/celistvost.h"
#include "export/pomocnesoubory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>

#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <tuple>
#include <unordered_map>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace sesit {

namespace {

// The largest row and column the file format holds.
constexpr int POSLEDNI_RADEK = int(POCET_RADKU - 1);
constexpr int POSLEDNI_SLOUPEC = 16383;
// Manual page breaks a sheet may hold.
constexpr std::size_t NEJVICE_ZLOMU = 1023;
// The height of one line of the default font (11 points), in points.
constexpr double VYSKA_RADKU = 15.0;
// The highest row the file format holds, in points; a spreadsheet program shrinks a higher
// one to almost nothing when it saves the file again.
constexpr double NEJVYSSI_RADEK = 409.0;
constexpr const char* FORMAT_DATA = "dd.mm.yyyy";
// The workbook's name inside its private folder.
constexpr const char* SOUBOR = "sesit.xlsx";

// The system's failure `e` in the user's words: the system's own text is in the language of
// its locale, often English; empty for a cause the user cannot act on.
QString duvodSystemu(int e)
{
    switch (e) {
    case EACCES:
    case EPERM:
        return QStringLiteral("nemáte oprávnění k zápisu do složky");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("složka neexistuje");
    case EROFS:
        return QStringLiteral("svazek je jen pro čtení");
    case ENAMETOOLONG:
        return QStringLiteral("název je příliš dlouhý");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("program má otevřeno příliš mnoho souborů");
    case EIO:
        return QStringLiteral("chyba čtení nebo zápisu na disk");
    case EFBIG:
        return kdb::zpravy::duvodPrilisVelkeho();
    default:
        return QString();
    }
}

// The library's failure `e` in the user's words; empty for one that names no cause the user
// can act on.
QString duvodKnihovny(lxw_error e)
{
    switch (e) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("nedostatek paměti");
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("soubor nelze vytvořit");
    case LXW_ERROR_CREATING_TMPFILE:
        return QStringLiteral("nelze vytvořit pomocný soubor");
    case LXW_ERROR_READING_TMPFILE:
        return QStringLiteral("pomocný soubor nelze přečíst");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("soubor nelze zabalit a zapsat");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("text buňky je delší, než buňka pojme");
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("text je delší, než sešit dovoluje");
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
        return QStringLiteral("název listu není platný");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("buňka leží mimo list");
    default:
        return QString();
    }
}

// A write of the workbook `soubor` failed for `duvod`; `e` is the system's error number of
// the call. A full disk and a file larger than the system allows (a limit of the process, or
// of the file system) have sentences of their own, whatever the library said.
Chyba chybaZapisu(const QString& soubor, const QString& duvod, int e)
{
    if (e == ENOSPC || e == EDQUOT)
        return Chyba(Chyba::Druh::PlnyDisk, kdb::zpravy::plnyDisk(soubor));
    return Chyba(Chyba::Druh::Zapis, textNezdaru(soubor, e == EFBIG ? duvodSystemu(e) : duvod));
}

// The workbook `soubor` that did not take its name on the disk (kdb::umisteni::umisti()), with
// the step that failed: until the rename the older file stays, after it the workbook holds the
// name, which may not be on the disk (said so whatever the reason, a full disk too).
Chyba chybaUmisteni(const QString& soubor, const kdb::umisteni::Vysledek& v)
{
    const int e = v.chyba;
    if (v.krok == kdb::umisteni::Krok::Slozka)
        return Chyba(Chyba::Druh::Zapis, kdb::zpravy::neulozeneJmeno(soubor));
    if (v.krok == kdb::umisteni::Krok::Prejmenovani || e == ENOSPC || e == EDQUOT)
        return chybaZapisu(soubor, duvodSystemu(e), e);
    const QString krok = QStringLiteral("obsah sešitu nelze zapsat na disk");
    const QString duvod = duvodSystemu(e);
    return Chyba(Chyba::Druh::Zapis,
                 textNezdaru(soubor, duvod.isEmpty() ? krok : QStringLiteral("%1 (%2)").arg(krok, duvod)));
}

// The file format counts days from 1900; older dates stay readable as text.
constexpr int PRVNI_ROK = 1900;

// Whether the character is one that the file's XML cannot hold: control characters other
// than tab and line feed (a carriage return it would read as a line feed), U+FFFE, U+FFFF.
bool nelzeVXml(char16_t c) { return (c < 0x20 && c != u'\t' && c != u'\n') || c == 0xFFFE || c == 0xFFFF; }

bool jeHex(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// Whether the underscore at `i` of the text begins, in the text as written, a run that a
// reader takes for an escape of one character: "_x", hex digits in either case, "_" (the
// format's rule takes four digits, LibreOffice one to four). Readers scan the written text,
// so the closing "_" may be the text's own or the first of the escape of the character after
// the digits.
bool zacinaEscape(const QString& t, qsizetype i)
{
    if (i + 3 >= t.size() || t[i] != u'_' || t[i + 1] != u'x')
        return false;
    qsizetype j = i + 2;
    while (j < t.size() && j < i + 6 && jeHex(t[j]))
        ++j;
    return j > i + 2 && j < t.size() && (t[j] == u'_' || nelzeVXml(t[j].unicode()));
}

// A text as the file holds it, and whether it had to be cut.
struct TextSouboru {
    QByteArray utf8;
    bool zkracen = false;
};

// A text as the file holds it. A character that the file's XML cannot hold is written in the
// format's escape: "_x" + its UTF-16 code in four hex digits + "_"; readers turn such runs
// back into their characters, so every "_" of the text that would begin a run in the written
// text is written escaped ("_x005F_"), and what is read back is only the escapes written
// here. Half a surrogate pair is no character: UTF-8 makes it "?", as in the database
// (escaped, it cuts the cell in some readers). The library's own escape of control
// characters is not relied on: the text reaches it without any.
//
// The library refuses a text of more than ZNAKU_BUNKY characters as it counts them: code
// points of the written text, each escape's run in full. A longer text is cut between two
// written characters (never inside a run or a surrogate pair) and ends in KONEC_ZKRACENEHO.
TextSouboru textSouboru(const QString& t)
{
    // Most texts hold nothing of the above and fit: they go to the file as they are.
    if (t.size() <= ZNAKU_BUNKY &&
        std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c == u'_' || nelzeVXml(c.unicode()); }))
        return {t.toUtf8(), false};
    QString v;
    v.reserve(std::min(t.size(), ZNAKU_BUNKY + 1));
    qsizetype znaku = 0;
    // Where the text is cut when it turns out too long: the end of the last written
    // character that leaves room for the mark.
    qsizetype rez = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (zacinaEscape(t, i)) {
            v += QLatin1String("_x005F_");
            znaku += 7;
        } else if (nelzeVXml(c)) {
            v += QStringLiteral("_x%1_").arg(QString::number(uint(c), 16).toUpper(), 4, QLatin1Char('0'));
            znaku += 7;
        } else if (t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            v += t[i];
            v += t[++i];
            ++znaku;
        } else {
            v += t[i];
            ++znaku;
        }
        if (znaku > ZNAKU_BUNKY) {
            v.truncate(rez);
            v += QChar(KONEC_ZKRACENEHO);
            return {v.toUtf8(), true};
        }
        if (znaku < ZNAKU_BUNKY)
            rez = v.size();
    }
    return {v.toUtf8(), false};
}

// The width of a column as it is given to the library (character units).
double sirkaKnihovny(const Sloupec& s) { return s.sirka < 0 ? LXW_DEF_COL_WIDTH : s.sirka; }

// The width of a column as the library writes it: in widths of the default font's digit (7
// pixels, with 5 pixels of padding), rounded down to 1/256; a hidden column of the default
// width is written 0 wide.
double sirkaVSouboru(const Sloupec& s)
{
    constexpr double CISLICE = 7, OKRAJ = 5;
    const double w = sirkaKnihovny(s);
    if (s.skryty && w == LXW_DEF_COL_WIDTH)
        return 0;
    if (w <= 0)
        return w;
    if (w < 1)
        return std::uint16_t(std::uint16_t(w * (CISLICE + OKRAJ) + 0.5) / CISLICE * 256.0) / 256.0;
    return std::uint16_t((std::uint16_t(w * CISLICE + 0.5) + OKRAJ) / CISLICE * 256.0) / 256.0;
}

// Removes the files in the folder open as `fd`; the folder itself stays.
void vyprazdni(int fd)
{
    const int kopie = ::dup(fd);
    if (kopie < 0)
        return;
    DIR* d = ::fdopendir(kopie);
    if (!d) {
        ::close(kopie);
        return;
    }
    std::vector<QByteArray> jmena;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            jmena.emplace_back(e->d_name);
    }
    ::closedir(d);
    for (const QByteArray& j : jmena)
        ::unlinkat(fd, j.constData(), 0);
}

} // namespace

bool drziCislo(double v)
{
    if (!std::isfinite(v))
        return false;
    // A whole number below 10^16 has at most 16 digits.
    if (std::fabs(v) < 1e16 && std::trunc(v) == v)
        return true;
    // As the library writes it; the same locale reads it back.
    char t[32];
    std::snprintf(t, sizeof t, "%.16G", v);
    return std::strtod(t, nullptr) == v;
}

QString adresaBunky(int r, int c)
{
    QString sloupec;
    for (int n = c + 1; n > 0; n = (n - 1) / 26)
        sloupec.prepend(QChar(u'A' + (n - 1) % 26));
    return sloupec + QString::number(r + 1);
}

QString textNezdaru(const QString& soubor, const QString& duvod)
{
    if (duvod.isEmpty())
        return QStringLiteral("Sešit %1 nelze uložit.").arg(soubor);
    return QStringLiteral("Sešit %1 nelze uložit: %2.").arg(soubor, duvod);
}

Chyba::Chyba(Druh druh, const QString& text, qint64 radku)
    : std::runtime_error(text.toStdString())
    , m_druh(druh)
    , m_text(text)
    , m_radku(radku)
{
}

// The formats of one written file: one per distinct look.
struct Sesit::Formaty {
    Formaty(lxw_workbook* wb, const QStringList& pisma)
        : m_wb(wb)
        , m_pisma(pisma)
    {
    }

    lxw_format* format(const Styl& s, bool datum)
    {
        // Each member has bits of its own: two looks that differ must never share a format.
        const std::uint64_t klic = std::uint64_t(s.tucne) | std::uint64_t(s.zalomit) << 1 |
                                   std::uint64_t(s.vodorovne) << 2 | std::uint64_t(s.svisle) << 4 |
                                   std::uint64_t(s.okraje) << 6 | std::uint64_t(s.velikost) << 10 |
                                   std::uint64_t(s.pismo) << 18 | std::uint64_t(s.vypln) << 34 |
                                   std::uint64_t(datum) << 61;
        auto it = m_formaty.find(klic);
        if (it != m_formaty.end())
            return it->second;
        lxw_format* f = workbook_add_format(m_wb);
        // What the file must show of it; the font's defaults are the library's.
        FormatBunky v{.tucne = s.tucne,
                      .velikost = s.velikost ? double(s.velikost) : f->font_size,
                      .pismo = s.pismo && s.pismo < m_pisma.size() ? m_pisma[s.pismo] : m_vychozi.pismo,
                      .okraje = s.okraje,
                      .zalomit = s.zalomit};
        if (s.vypln & Styl::VYPLNENO)
            v.vypln = s.vypln & 0xFFFFFF;
        if (s.vodorovne != Vodorovne::Vychozi)
            v.vodorovne = s.vodorovne == Vodorovne::Vlevo ? QStringLiteral("left") : QStringLiteral("center");
        if (s.svisle != Svisle::Vychozi)
            v.svisle = s.svisle == Svisle::Nahore ? QStringLiteral("top") : QStringLiteral("center");
        if (datum)
            v.formatCisla = QString::fromLatin1(FORMAT_DATA);
        m_vzhledy.emplace_back(f, std::move(v));
        if (s.tucne)
            format_set_bold(f);
        if (s.zalomit)
            format_set_text_wrap(f);
        if (s.vodorovne == Vodorovne::Vlevo)
            format_set_align(f, LXW_ALIGN_LEFT);
        else if (s.vodorovne == Vodorovne::NaStred)
            format_set_align(f, LXW_ALIGN_CENTER);
        if (s.svisle == Svisle::Nahore)
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        else if (s.svisle == Svisle::NaStred)
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (s.okraje & Okraj::Vlevo)
            format_set_left(f, LXW_BORDER_THIN);
        if (s.okraje & Okraj::Nahore)
            format_set_top(f, LXW_BORDER_THIN);
        if (s.okraje & Okraj::Dole)
            format_set_bottom(f, LXW_BORDER_THIN);
        if (s.okraje & Okraj::Vpravo)
            format_set_right(f, LXW_BORDER_THIN);
        if (s.velikost)
            format_set_font_size(f, s.velikost);
        if (s.pismo && s.pismo < m_pisma.size())
            format_set_font_name(f, m_pisma[s.pismo].toUtf8().constData());
        if (s.vypln & Styl::VYPLNENO) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, s.vypln & 0xFFFFFF);
        }
        if (datum)
            format_set_num_format(f, FORMAT_DATA);
        m_formaty.emplace(klic, f);
        return f;
    }

    // The look of each cell format of the workbook, by its index in the file (the library
    // gives one only to a format that is used, and one to formats it takes for equal).
    std::vector<FormatBunky> vzhledy() const
    {
        std::vector<FormatBunky> v(m_wb->used_xf_formats->unique_count, m_vychozi);
        for (const auto& [f, vzhled] : m_vzhledy)
            if (std::size_t(f->xf_index) < v.size()) // none (-1) for a format no cell took
                v[std::size_t(f->xf_index)] = vzhled;
        return v;
    }

    lxw_workbook* m_wb;
    const QStringList& m_pisma;
    std::unordered_map<std::uint64_t, lxw_format*> m_formaty;
    std::vector<std::pair<lxw_format*, FormatBunky>> m_vzhledy;
    // The look of the library's default format, the first of every workbook.
    FormatBunky m_vychozi{.velikost = STAILQ_FIRST(m_wb->formats)->font_size,
                          .pismo = QStringLiteral(LXW_DEFAULT_FONT_NAME)};
};

// ---------------------------------------------------------------- List

List::List(Sesit& sesit, const QString& nazev, lxw_worksheet* ws)
    : m_sesit(sesit)
    , m_nazev(nazev)
    , m_ws(ws)
{
}

List::~List() = default;

List::Radek& List::radek(int r)
{
    if (r > POSLEDNI_RADEK)
        throw Chyba(Chyba::Druh::Preteceni, QStringLiteral("list \"%1\" nemá řádek %2").arg(m_nazev).arg(qint64(r) + 1),
                    qint64(r) + 1);
    if (r < m_odeslano)
        throw std::logic_error("row already written");
    const std::size_t i = std::size_t(r - m_odeslano);
    if (i >= m_radky.size())
        m_radky.resize(i + 1);
    return m_radky[i];
}

Bunka& List::misto(int r, int c)
{
    if (c < 0 || c > POSLEDNI_SLOUPEC)
        throw std::out_of_range("column outside the sheet");
    auto& bunky = radek(r).bunky;
    if (std::size_t(c) >= bunky.size()) {
        const std::size_t od = bunky.size();
        bunky.resize(std::size_t(c) + 1);
        // New cells take the look of their column.
        for (std::size_t i = od; i < bunky.size(); ++i) {
            auto s = m_sloupce.find(int(i));
            if (s != m_sloupce.end() && s->second.maStyl) {
                bunky[i].maStyl = true;
                bunky[i].styl = s->second.styl;
            }
        }
    }
    return bunky[std::size_t(c)];
}

void List::text(int r, int c, const QString& t)
{
    Bunka& b = misto(r, c);
    b.druh = Bunka::Druh::Text;
    b.text = t;
}

void List::cislo(int r, int c, double v)
{
    if (!drziCislo(v)) {
        text(r, c, QString::number(v, 'g', QLocale::FloatingPointShortest));
        return;
    }
    Bunka& b = misto(r, c);
    b.druh = Bunka::Druh::Cislo;
    b.cislo = v;
    b.text.clear();
}

void List::datum(int r, int c, const QDate& d)
{
    Bunka& b = misto(r, c);
    b.text.clear();
    if (!d.isValid()) {
        b.druh = Bunka::Druh::Prazdna;
        return;
    }
    b.druh = Bunka::Druh::Datum;
    b.datum = d;
}

void List::vymaz(int r, int c)
{
    Bunka& b = misto(r, c);
    b.druh = Bunka::Druh::Prazdna;
    b.text.clear();
}

void List::kopiruj(int r, int odkud, int kam)
{
    const Bunka zdroj = misto(r, odkud);
    Bunka& b = misto(r, kam);
    b.druh = zdroj.druh;
    b.text = zdroj.text;
    b.cislo = zdroj.cislo;
    b.datum = zdroj.datum;
}

void List::uprav(Styl& s, const Zmena& z)
{
    if (z.tucne)
        s.tucne = *z.tucne;
    if (z.zalomit)
        s.zalomit = *z.zalomit;
    if (z.vodorovne)
        s.vodorovne = *z.vodorovne;
    if (z.svisle)
        s.svisle = *z.svisle;
    s.okraje |= z.pridatOkraje;
    if (z.velikost)
        s.velikost = *z.velikost;
    if (z.pismo)
        s.pismo = m_sesit.pismo(*z.pismo);
    if (z.vypln)
        s.vypln = (*z.vypln & 0xFFFFFF) | Styl::VYPLNENO;
}

void List::zmenStyl(const Oblast& o, const Zmena& z)
{
    for (int r = o.r1; r <= o.r2; ++r)
        for (int c = o.c1; c <= o.c2; ++c) {
            Bunka& b = misto(r, c);
            b.maStyl = true;
            uprav(b.styl, z);
        }
}

void List::oramuj(const Oblast& o)
{
    Zmena z;
    z.pridatOkraje = Okraj::Vsechny;
    zmenStyl(o, z);
}

void List::sluc(const Oblast& o)
{
    if (o.r1 != o.r2 || o.c2 < o.c1)
        throw std::logic_error("a merge spans one row");
    // A range of one cell is no merge.
    if (o.c1 == o.c2)
        return;
    misto(o.r2, o.c2);
    radek(o.r1).slouceni.emplace_back(o.c1, o.c2);
    ++m_slouceni;
}

void List::sirkaSloupce(int c, double sirka)
{
    m_sloupce[c].sirka = sirka;
    nastavSloupec(c);
}

double List::sirkaSloupce(int c) const
{
    auto s = m_sloupce.find(c);
    return s == m_sloupce.end() ? -1 : s->second.sirka;
}

void List::skryjSloupec(int c)
{
    m_sloupce[c].skryty = true;
    nastavSloupec(c);
}

void List::stylSloupce(int c, const Zmena& z)
{
    Sloupec& s = m_sloupce[c];
    s.maStyl = true;
    uprav(s.styl, z);
    for (Radek& r : m_radky)
        if (std::size_t(c) < r.bunky.size()) {
            r.bunky[std::size_t(c)].maStyl = true;
            uprav(r.bunky[std::size_t(c)].styl, z);
        }
    nastavSloupec(c);
}

// A column goes to the file at once: a cell written without a format of its own shows
// its column's format from then on.
void List::nastavSloupec(int c)
{
    const Sloupec& s = m_sloupce[c];
    lxw_row_col_options volby{};
    volby.hidden = s.skryty;
    const double sirka = sirkaKnihovny(s);
    lxw_format* f = s.maStyl ? m_sesit.m_formaty->format(s.styl, false) : nullptr;
    const lxw_error e = worksheet_set_column_opt(m_ws, lxw_col_t(c), lxw_col_t(c), sirka, f, &volby);
    if (e)
        throw Chyba(Chyba::Druh::Zapis, textNezdaru(m_sesit.m_cesta, duvodKnihovny(e)));
}

void List::vyskaRadku(int r, double body)
{
    misto(r, 0);
    radek(r).vyska = std::min(body, NEJVYSSI_RADEK);
}

void List::zalomStranku(int r)
{
    // Later blocks go without a break.
    if (r > 0 && m_zlomy.size() < NEJVICE_ZLOMU)
        m_zlomy.push_back(lxw_row_t(r));
}

void List::tiskoveTituly(int prvni, int posledni) { m_tituly = {prvni, posledni}; }

void List::zahlaviZapati(const QString& zahlavi, const QString& zapati)
{
    m_zahlavi = zahlavi;
    m_zapati = zapati;
}

void List::vyber(int r, int c) { m_vyber = {r, c}; }

void List::odesli(int r)
{
    while (m_odeslano < r) {
        if (!m_radky.empty()) {
            zapisRadek(m_odeslano, m_radky.front());
            m_radky.pop_front();
        }
        ++m_odeslano;
        if (m_radky.empty())
            m_odeslano = std::max(m_odeslano, r);
    }
}

void List::zapisRadek(int r, const Radek& radek)
{
    Sesit::Formaty& formaty = *m_sesit.m_formaty;
    auto stylBunky = [&](const Bunka& b) -> lxw_format* {
        const bool datum = b.druh == Bunka::Druh::Datum;
        if (!b.maStyl && !datum)
            return nullptr;
        return formaty.format(b.maStyl ? b.styl : Styl{}, datum);
    };
    const auto rr = lxw_row_t(r);
    auto over = [this](lxw_error e) { overZapis(e); };
    // The height first: the file wants a row's settings before its cells.
    if (radek.vyska >= 0)
        over(worksheet_set_row(m_ws, rr, radek.vyska, nullptr));
    for (const auto& [c1, c2] : radek.slouceni) {
        const Bunka* b = std::size_t(c1) < radek.bunky.size() ? &radek.bunky[std::size_t(c1)] : nullptr;
        over(worksheet_merge_range(m_ws, rr, lxw_col_t(c1), rr, lxw_col_t(c2), "", b ? stylBunky(*b) : nullptr));
    }
    for (std::size_t c = 0; c < radek.bunky.size(); ++c) {
        const Bunka& b = radek.bunky[c];
        lxw_format* f = stylBunky(b);
        const auto cc = lxw_col_t(c);
        switch (b.druh) {
        case Bunka::Druh::Prazdna:
            if (f)
                over(worksheet_write_blank(m_ws, rr, cc, f));
            break;
        case Bunka::Druh::Text:
            if (b.text.isEmpty()) {
                if (f)
                    over(worksheet_write_blank(m_ws, rr, cc, f));
            } else {
                const TextSouboru t = textSouboru(b.text);
                over(worksheet_write_string(m_ws, rr, cc, t.utf8.constData(), f));
                if (t.zkracen)
                    m_sesit.zaznamenejZkraceni(m_nazev, adresaBunky(r, int(c)));
            }
            break;
        case Bunka::Druh::Cislo:
            over(worksheet_write_number(m_ws, rr, cc, b.cislo, f));
            break;
        case Bunka::Druh::Datum:
            if (b.datum.year() < PRVNI_ROK) {
                over(worksheet_write_string(m_ws, rr, cc,
                                            b.datum.toString(QStringLiteral("dd.MM.yyyy")).toUtf8().constData(),
                                            b.maStyl ? formaty.format(b.styl, false) : nullptr));
            } else {
                lxw_datetime d{b.datum.year(), b.datum.month(), b.datum.day(), 0, 0, 0.0};
                over(worksheet_write_datetime(m_ws, rr, cc, &d, f));
            }
            break;
        }
    }
}

void List::overZapis(int e) const
{
    if (e != LXW_NO_ERROR)
        throw Chyba(Chyba::Druh::Zapis, textNezdaru(m_sesit.m_cesta, duvodKnihovny(lxw_error(e))));
    if (std::ferror(m_ws->optimize_tmpfile)) {
        const int cislo = m_sesit.m_pomocne->chyba();
        throw chybaZapisu(m_sesit.m_cesta, duvodSystemu(cislo), cislo);
    }
}

void List::dokonci()
{
    odesli(m_odeslano + int(m_radky.size()));
    if (!m_zlomy.empty()) {
        std::vector<lxw_row_t> zlomy(m_zlomy.begin(), m_zlomy.end());
        zlomy.push_back(0);
        worksheet_set_h_pagebreaks(m_ws, zlomy.data());
    }
    if (m_tituly.first >= 0)
        worksheet_repeat_rows(m_ws, lxw_row_t(m_tituly.first), lxw_row_t(m_tituly.second));
    if (!m_zahlavi.isEmpty())
        overZapis(worksheet_set_header(m_ws, textSouboru(m_zahlavi).utf8.constData()));
    if (!m_zapati.isEmpty())
        overZapis(worksheet_set_footer(m_ws, textSouboru(m_zapati).utf8.constData()));
    const auto [vr, vc] = m_vyber;
    worksheet_set_selection(m_ws, lxw_row_t(vr), lxw_col_t(vc), lxw_row_t(vr), lxw_col_t(vc));
    // The library keeps the last row until it closes the file; it goes to the temporary now,
    // so that every byte of the rows is written and checked here.
    lxw_worksheet_write_single_row(m_ws);
    std::fflush(m_ws->optimize_tmpfile);
    overZapis(LXW_NO_ERROR);
    m_delkaRadku = ::ftello(m_ws->optimize_tmpfile);
}

ZadaniListu List::zadani() const
{
    ZadaniListu z;
    z.nazev = m_nazev;
    z.radky = m_delkaRadku;
    z.slouceni = m_slouceni;
    for (const auto& [c, s] : m_sloupce) {
        // The library gives a column's format its index only as it writes the column; it is
        // asked now, so that the count of formats is complete before the file is closed.
        const int styl = s.maStyl ? int(lxw_format_get_xf_index(m_sesit.m_formaty->format(s.styl, false))) : 0;
        z.sloupce.push_back({c, sirkaVSouboru(s), s.skryty, styl});
    }
    z.zlomy.assign(m_zlomy.begin(), m_zlomy.end());
    std::tie(z.prvniTitul, z.posledniTitul) = m_tituly;
    z.zahlavi = QString::fromUtf8(textSouboru(m_zahlavi).utf8);
    z.zapati = QString::fromUtf8(textSouboru(m_zapati).utf8);
    z.okraje = {m_ws->margin_left, m_ws->margin_right,  m_ws->margin_top,
                m_ws->margin_bottom, m_ws->margin_header, m_ws->margin_footer};
    z.vyskaRadku = m_ws->default_row_height;
    return z;
}

// ---------------------------------------------------------------- Sesit

bool (*Sesit::odhadZip64)(const std::vector<ZadaniListu>&) = potrebujeZip64;
void (*Sesit::zavreno)(const QByteArray&) = nullptr;

Sesit::Sesit(const QString& cesta)
    : m_cesta(QFileInfo(cesta).absoluteFilePath())
{
    m_pisma << QString();
}

Sesit::~Sesit() { zahod(); }

List* Sesit::list(const QString& nazev)
{
    for (auto& l : m_listy)
        if (l->nazev() == nazev)
            return l.get();
    return nullptr;
}

std::vector<List*> Sesit::listy() const
{
    std::vector<List*> r;
    for (auto& l : m_listy)
        r.push_back(l.get());
    return r;
}

std::uint16_t Sesit::pismo(const QString& nazev)
{
    const qsizetype i = m_pisma.indexOf(nazev);
    if (i >= 0)
        return std::uint16_t(i);
    m_pisma << nazev;
    return std::uint16_t(m_pisma.size() - 1);
}

std::unique_ptr<kdb::ZamekCile> Sesit::zamkniCil(const QString& cesta)
{
    try {
        return std::make_unique<kdb::ZamekCile>(cesta);
    } catch (const kdb::DbError& e) {
        switch (e.soubor()) {
        case kdb::DbError::Soubor::NeniSoubor:
            throw Chyba(Chyba::Druh::NeniSoubor, e.text());
        case kdb::DbError::Soubor::ChranenyProtiZapisu:
            throw Chyba(Chyba::Druh::ChranenyProtiZapisu, e.text());
        case kdb::DbError::Soubor::Pouzivany:
            throw Chyba(Chyba::Druh::Pouzivany, e.text());
        default:
            break;
        }
        // The program's own English never reaches the user: its sentence of a refused target
        // (a name beside a database file) or of one whose use cannot be told, and for a cause
        // that has no words of its own, the general sentence.
        const QString text = kdb::zpravy::text(e, cesta);
        throw Chyba(Chyba::Druh::Zapis, text.isEmpty() ? textNezdaru(cesta) : text);
    }
}

void Sesit::overCil(const QString& cesta)
{
    zamkniCil(cesta);
}

void Sesit::uklid(const QString& slozka)
{
    const QDir d(slozka);
    const time_t ted = std::time(nullptr);
    for (const QString& jmeno : d.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort)) {
        if (!kdb::jeDocasny(jmeno))
            continue;
        const QByteArray cesta = QFile::encodeName(d.filePath(jmeno));
        const int fd = ::open(cesta.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        // A running export holds its folder locked; a young one may still be set up.
        if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && ted - st.st_mtime >= kdb::STARI_OPUSTENEHO_S &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            vyprazdni(fd);
            ::rmdir(cesta.constData());
        }
        ::close(fd);
    }
}

namespace {

// A name that the target's file system refuses is refused before anything is written: the
// private folder's name, cut to fit, would be taken, and the whole export would be made in
// vain.
void overDelkuJmena(const QString& cesta)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(cesta).constData(), &st) != 0 && errno == ENAMETOOLONG)
        throw chybaZapisu(cesta, duvodSystemu(ENAMETOOLONG), ENAMETOOLONG);
}

} // namespace

void Sesit::zacni(const QStringList& listy, int aktivni)
{
    if (m_wb)
        throw std::logic_error("workbook already started");
    overDelkuJmena(m_cesta);
    overCil(m_cesta);
    uklid(QFileInfo(m_cesta).absolutePath());

    QByteArray vzor = QFile::encodeName(kdb::vzorDocasneho(m_cesta));
    if (!::mkdtemp(vzor.data())) {
        const int c = errno;
        throw chybaZapisu(m_cesta, duvodSystemu(c), c);
    }
    m_slozka = QFile::decodeName(vzor);
    m_fdSlozky = ::open(vzor.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fdSlozky < 0) {
        const int e = errno;
        ::rmdir(vzor.constData());
        m_slozka.clear();
        throw Chyba(Chyba::Druh::Zapis, textNezdaru(m_cesta, duvodSystemu(e)));
    }
    // Keeps the cleaning of other exports away while this one runs.
    ::flock(m_fdSlozky, LOCK_EX | LOCK_NB);

    try {
        // Everything inside is reached through the open folder, never by its name in the
        // shared folder again.
        const QByteArray uvnitr = ::access("/proc/self/fd", X_OK) == 0
                                      ? QByteArray("/proc/self/fd/") + QByteArray::number(m_fdSlozky)
                                      : vzor;
        m_tmp = uvnitr;
        m_pomocne = std::make_unique<PomocneSoubory>(m_tmp);
        lxw_workbook_options volby{};
        volby.constant_memory = LXW_TRUE;
        volby.tmpdir = m_tmp.data();
        m_wb = workbook_new_opt((uvnitr + '/' + SOUBOR).constData(), &volby);
        if (!m_wb)
            throw Chyba(Chyba::Druh::Zapis, textNezdaru(m_cesta, QStringLiteral("soubor nelze vytvořit")));
        m_formaty = std::make_unique<Formaty>(m_wb, m_pisma);
        for (const QString& nazev : listy) {
            lxw_worksheet* ws = workbook_add_worksheet(m_wb, nazev.toUtf8().constData());
            if (!ws) {
                // The sheet's temporary for its rows could not be made, or the library had no
                // memory for the sheet.
                if (const int c = m_pomocne->chyba())
                    throw chybaZapisu(m_cesta, duvodSystemu(c), c);
                throw Chyba(Chyba::Druh::Zapis,
                            textNezdaru(m_cesta, QStringLiteral("list '%1' nelze vytvořit").arg(nazev)));
            }
            m_listy.push_back(std::make_unique<List>(*this, nazev, ws));
        }
        if (aktivni >= 0 && std::size_t(aktivni) < m_listy.size())
            worksheet_activate(m_listy[std::size_t(aktivni)]->m_ws);
    } catch (...) {
        zahod();
        throw;
    }
}

void Sesit::dokonci(const PrubehDokonceni& prubeh)
{
    if (!m_wb)
        throw std::logic_error("workbook not started");
    auto krok = [&prubeh](Krok k) {
        if (prubeh.krok)
            prubeh.krok(k);
        if (prubeh.dopust && k != Krok::Umisteni)
            prubeh.dopust();
    };
    krok(Krok::Zapis);
    // Every piece the library reads or writes of its temporaries, until the end of finishing.
    m_pomocne->priPrenosu(prubeh.dopust);
    const auto bezPrenosu = qScopeGuard([this] {
        if (m_pomocne)
            m_pomocne->priPrenosu({});
    });
    ZadaniSesitu zadani;
    try {
        for (auto& l : m_listy) {
            l->dokonci();
            zadani.listy.push_back(l->zadani());
        }
    } catch (...) {
        zahod();
        throw;
    }
    zadani.formaty = m_formaty->vzhledy();
    m_wb->options.use_zip64 = odhadZip64(zadani.listy) ? LXW_TRUE : LXW_FALSE;
    // The library tells a failed write of the file only by its own code; the system's
    // number of the call says why.
    errno = 0;
    const lxw_error e = workbook_close(m_wb);
    const int cislo = errno;
    m_wb = nullptr;
    m_listy.clear();
    try {
        // The library does not check the writes of the temporaries it puts the parts together
        // in: a part that lost some of its bytes there leaves no error of the library behind.
        if (const int c = m_pomocne->chyba())
            throw chybaZapisu(m_cesta, duvodSystemu(c), c);
        if (e)
            throw chybaZapisu(m_cesta, duvodKnihovny(e), cislo);
        if (zavreno)
            zavreno(m_tmp + '/' + SOUBOR);
        krok(Krok::Kontrola);
        overSoubor(zadani, prubeh.dopust);
        krok(Krok::Umisteni);
        // The target may have changed while the workbook was written; nobody opens it
        // between this check and the rename.
        const auto zamek = zamkniCil(m_cesta);
        const int fd = ::openat(m_fdSlozky, SOUBOR, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            const int c = errno;
            throw chybaZapisu(m_cesta, duvodSystemu(c), c);
        }
        const auto zavri = qScopeGuard([fd] { ::close(fd); });
        // Only a workbook that is on the disk with its name is finished: a disk pulled after the
        // user is told so holds it whole.
        const auto v = kdb::umisteni::umisti(fd, m_fdSlozky, SOUBOR, QFile::encodeName(m_cesta));
        if (!v.uspech())
            throw chybaUmisteni(m_cesta, v);
    } catch (...) {
        zahod();
        throw;
    }
    zahod();
}

void Sesit::overSoubor(const ZadaniSesitu& zadani, const std::function<void()>& dopust) const
{
    const int fd = ::openat(m_fdSlozky, SOUBOR, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int c = errno;
        throw chybaZapisu(m_cesta, duvodSystemu(c), c);
    }
    Celistvost c;
    {
        const auto zavri = qScopeGuard([fd] { ::close(fd); });
        c = celistvost(fd, zadani, dopust);
    }
    if (c.cely)
        return;
    // Every write to the library's temporaries reported its failure above; a file that still
    // reads back broken lost bytes in a write that said nothing. If that was for want of
    // room, it found less than a block free, with these temporaries on the disk: at most one
    // sheet's rows and one part, each in whole blocks. They are gone now; a disk that has not
    // even their room again is a full disk.
    struct statvfs disk {};
    if (::fstatvfs(m_fdSlozky, &disk) == 0) {
        const qint64 blok = qint64(disk.f_frsize);
        qint64 docasne = c.obsah + 4 * blok;
        for (const ZadaniListu& l : zadani.listy)
            docasne += l.radky;
        if (qint64(disk.f_bavail) * blok < docasne)
            throw chybaZapisu(m_cesta, QString(), ENOSPC);
    }
    throw Chyba(Chyba::Druh::Zapis, textNezdaru(m_cesta));
}

void Sesit::zaznamenejZkraceni(const QString& list, const QString& bunka)
{
    if (m_zkraceni.pocet++ == 0) {
        m_zkraceni.list = list;
        m_zkraceni.bunka = bunka;
    }
}

void Sesit::zahod()
{
    if (m_wb) {
        // The sheets' own temporary files are closed by the library only when it writes them.
        for (auto& l : m_listy)
            if (l->m_ws->optimize_tmpfile) {
                std::fclose(l->m_ws->optimize_tmpfile);
                l->m_ws->optimize_tmpfile = nullptr;
                l->m_ws->file = nullptr;
            }
        lxw_workbook_free(m_wb);
        m_wb = nullptr;
    }
    m_listy.clear();
    m_formaty.reset();
    m_pomocne.reset();
    if (m_fdSlozky >= 0) {
        vyprazdni(m_fdSlozky);
        ::rmdir(QFile::encodeName(m_slozka).constData());
        ::close(m_fdSlozky);
        m_fdSlozky = -1;
    }
    m_slozka.clear();
}

double Sesit::vyskaTextu(const QString& text, double sirkaSloupce)
{
    const int sirka = std::max(1, int(sirkaSloupce));
    int radku = 0;
    for (const QString& odstavec : text.split(QLatin1Char('\n'))) {
        // Word by word, as the wrapped cell breaks its lines.
        int radkyOdstavce = 1;
        int naRadku = 0;
        for (const QString& slovo : odstavec.split(QLatin1Char(' '))) {
            int delka = int(slovo.size());
            const int potreba = naRadku == 0 ? delka : naRadku + 1 + delka;
            if (potreba <= sirka) {
                naRadku = potreba;
                continue;
            }
            if (naRadku > 0) {
                ++radkyOdstavce;
                naRadku = 0;
            }
            while (delka > sirka) {
                ++radkyOdstavce;
                delka -= sirka;
            }
            naRadku = delka;
        }
        radku += radkyOdstavce;
    }
    return std::max(1, radku) * VYSKA_RADKU;
}

} // namespace sesit
