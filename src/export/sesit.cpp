#include "export/sesit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include <sys/stat.h>

namespace sesit {

namespace {

// The largest row and column the file format holds.
constexpr int POSLEDNI_RADEK = 1048575;
constexpr int POSLEDNI_SLOUPEC = 16383;
// Manual page breaks a sheet may hold.
constexpr std::size_t NEJVICE_ZLOMU = 1023;
// The height of one line of the default font (11 points), in points.
constexpr double VYSKA_RADKU = 15.0;
constexpr const char* FORMAT_DATA = "dd.mm.yyyy";

bool platne(int r, int c) { return r >= 0 && c >= 0 && r <= POSLEDNI_RADEK && c <= POSLEDNI_SLOUPEC; }

} // namespace

List::List(Sesit& sesit, const QString& nazev)
    : m_sesit(sesit)
    , m_nazev(nazev)
{
}

Bunka& List::misto(int r, int c)
{
    if (!platne(r, c))
        throw std::out_of_range("cell outside the sheet");
    if (std::size_t(r) >= m_radky.size())
        m_radky.resize(std::size_t(r) + 1);
    auto& radek = m_radky[std::size_t(r)];
    if (std::size_t(c) >= radek.size()) {
        const std::size_t od = radek.size();
        radek.resize(std::size_t(c) + 1);
        // New cells take the look of their column.
        for (std::size_t i = od; i < radek.size(); ++i) {
            auto s = m_sloupce.find(int(i));
            if (s != m_sloupce.end() && s->second.maStyl) {
                radek[i].maStyl = true;
                radek[i].styl = s->second.styl;
            }
        }
    }
    return radek[std::size_t(c)];
}

const Bunka* List::bunka(int r, int c) const
{
    if (r < 0 || c < 0 || std::size_t(r) >= m_radky.size())
        return nullptr;
    const auto& radek = m_radky[std::size_t(r)];
    return std::size_t(c) < radek.size() ? &radek[std::size_t(c)] : nullptr;
}

void List::text(int r, int c, const QString& t)
{
    Bunka& b = misto(r, c);
    b.druh = Bunka::Druh::Text;
    b.text = t;
}

void List::cislo(int r, int c, double v)
{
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
    if (!platne(o.r1, o.c1) || !platne(o.r2, o.c2) || o.r2 < o.r1 || o.c2 < o.c1)
        throw std::out_of_range("merge outside the sheet");
    // A range of one cell is no merge.
    if (o.r1 == o.r2 && o.c1 == o.c2)
        return;
    misto(o.r2, o.c2);
    m_slouceni.push_back(o);
}

void List::sirkaSloupce(int c, double sirka) { m_sloupce[c].sirka = sirka; }

double List::sirkaSloupce(int c) const
{
    auto s = m_sloupce.find(c);
    return s == m_sloupce.end() ? -1 : s->second.sirka;
}

void List::skryjSloupec(int c) { m_sloupce[c].skryty = true; }

void List::stylSloupce(int c, const Zmena& z)
{
    Sloupec& s = m_sloupce[c];
    s.maStyl = true;
    uprav(s.styl, z);
    for (auto& radek : m_radky)
        if (std::size_t(c) < radek.size()) {
            radek[std::size_t(c)].maStyl = true;
            uprav(radek[std::size_t(c)].styl, z);
        }
}

void List::vyskaRadku(int r, double body)
{
    misto(r, 0);
    m_vysky[r] = body;
}

void List::zalomStranku(int r)
{
    if (r > 0)
        m_zlomy.push_back(r);
}

void List::tiskoveTituly(int prvni, int posledni) { m_tituly = {prvni, posledni}; }

void List::zahlaviZapati(const QString& zahlavi, const QString& zapati)
{
    m_zahlavi = zahlavi;
    m_zapati = zapati;
}

void List::vyber(int r, int c) { m_vyber = {r, c}; }

Sesit::Sesit()
{
    m_pisma << QString();
}

Sesit::~Sesit() = default;

List& Sesit::pridejList(const QString& nazev)
{
    const int kam = m_aktivni < 0 ? 0 : m_aktivni;
    m_listy.insert(m_listy.begin() + kam, std::make_unique<List>(*this, nazev));
    m_aktivni = kam;
    return *m_listy[std::size_t(kam)];
}

bool Sesit::odeberList(const QString& nazev)
{
    if (m_listy.size() < 2)
        return false;
    for (std::size_t i = 0; i < m_listy.size(); ++i)
        if (m_listy[i]->nazev() == nazev) {
            m_listy.erase(m_listy.begin() + long(i));
            if (m_aktivni > int(i) || m_aktivni >= int(m_listy.size()))
                --m_aktivni;
            return true;
        }
    return false;
}

List* Sesit::list(const QString& nazev)
{
    for (auto& l : m_listy)
        if (l->nazev() == nazev)
            return l.get();
    return nullptr;
}

List& Sesit::aktivni() { return *m_listy.at(std::size_t(m_aktivni)); }

std::vector<List*> Sesit::listy() const
{
    std::vector<List*> r;
    for (auto& l : m_listy)
        r.push_back(l.get());
    return r;
}

QStringList Sesit::nazvyListu() const
{
    QStringList r;
    for (auto& l : m_listy)
        r << l->nazev();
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

namespace {

// The formats of one written file: one per distinct look.
class Formaty {
public:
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

private:
    lxw_workbook* m_wb;
    const QStringList& m_pisma;
    std::unordered_map<std::uint64_t, lxw_format*> m_formaty;
};

QString chyba(lxw_error e) { return QString::fromUtf8(lxw_strerror(e)); }

// The file format counts days from 1900; older dates stay readable as text.
constexpr int PRVNI_ROK = 1900;

QString zapisList(lxw_workbook* wb, Formaty& formaty, const List& l)
{
    lxw_worksheet* ws = workbook_add_worksheet(wb, l.nazev().toUtf8().constData());
    if (!ws)
        return QStringLiteral("list \"%1\" nelze vytvořit").arg(l.nazev());

    auto stylBunky = [&](const Bunka& b) -> lxw_format* {
        const bool datum = b.druh == Bunka::Druh::Datum;
        if (!b.maStyl && !datum)
            return nullptr;
        return formaty.format(b.maStyl ? b.styl : Styl{}, datum);
    };

    for (const auto& [c, s] : l.sloupce()) {
        lxw_row_col_options volby{};
        volby.hidden = s.skryty;
        const double sirka = s.sirka < 0 ? LXW_DEF_COL_WIDTH : s.sirka;
        lxw_format* f = s.maStyl ? formaty.format(s.styl, false) : nullptr;
        worksheet_set_column_opt(ws, lxw_col_t(c), lxw_col_t(c), sirka, f, &volby);
    }
    for (const auto& [r, v] : l.vysky())
        worksheet_set_row(ws, lxw_row_t(r), v, nullptr);

    for (const Oblast& o : l.slouceni()) {
        const Bunka* b = l.bunka(o.r1, o.c1);
        lxw_error e = worksheet_merge_range(ws, lxw_row_t(o.r1), lxw_col_t(o.c1), lxw_row_t(o.r2),
                                            lxw_col_t(o.c2), "", b ? stylBunky(*b) : nullptr);
        if (e)
            return chyba(e);
    }

    for (int r = 0; r < l.pocetRadku(); ++r) {
        const auto& radek = l.radek(r);
        for (std::size_t c = 0; c < radek.size(); ++c) {
            const Bunka& b = radek[c];
            lxw_format* f = stylBunky(b);
            const auto rr = lxw_row_t(r);
            const auto cc = lxw_col_t(c);
            lxw_error e = LXW_NO_ERROR;
            switch (b.druh) {
            case Bunka::Druh::Prazdna:
                if (f)
                    e = worksheet_write_blank(ws, rr, cc, f);
                break;
            case Bunka::Druh::Text:
                e = b.text.isEmpty() ? (f ? worksheet_write_blank(ws, rr, cc, f) : LXW_NO_ERROR)
                                     : worksheet_write_string(ws, rr, cc, b.text.toUtf8().constData(), f);
                break;
            case Bunka::Druh::Cislo:
                e = worksheet_write_number(ws, rr, cc, b.cislo, f);
                break;
            case Bunka::Druh::Datum:
                if (b.datum.year() < PRVNI_ROK) {
                    e = worksheet_write_string(ws, rr, cc,
                                               b.datum.toString(QStringLiteral("dd.MM.yyyy")).toUtf8().constData(),
                                               b.maStyl ? formaty.format(b.styl, false) : nullptr);
                } else {
                    lxw_datetime d{b.datum.year(), b.datum.month(), b.datum.day(), 0, 0, 0.0};
                    e = worksheet_write_datetime(ws, rr, cc, &d, f);
                }
                break;
            }
            if (e)
                return chyba(e);
        }
    }

    if (!l.zlomy().empty()) {
        // The format holds a limited number of manual breaks; later blocks go without one.
        std::vector<lxw_row_t> zlomy;
        for (int z : l.zlomy()) {
            if (zlomy.size() == NEJVICE_ZLOMU)
                break;
            zlomy.push_back(lxw_row_t(z));
        }
        zlomy.push_back(0);
        worksheet_set_h_pagebreaks(ws, zlomy.data());
    }
    if (l.tituly().first >= 0)
        worksheet_repeat_rows(ws, lxw_row_t(l.tituly().first), lxw_row_t(l.tituly().second));
    if (!l.zahlavi().isEmpty())
        worksheet_set_header(ws, l.zahlavi().toUtf8().constData());
    if (!l.zapati().isEmpty())
        worksheet_set_footer(ws, l.zapati().toUtf8().constData());
    const auto [vr, vc] = l.vybrana();
    worksheet_set_selection(ws, lxw_row_t(vr), lxw_col_t(vc), lxw_row_t(vr), lxw_col_t(vc));
    return {};
}

} // namespace

QString Sesit::uloz(const QString& cesta) const
{
    const QFileInfo cil(cesta);
    QTemporaryFile docasny(cil.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(cil.fileName())));
    docasny.setAutoRemove(true);
    if (!docasny.open())
        return docasny.errorString();
    const QString docasnaCesta = docasny.fileName();
    docasny.close();

    lxw_workbook* wb = workbook_new(QFile::encodeName(docasnaCesta).constData());
    if (!wb)
        return QStringLiteral("sešit nelze vytvořit");
    QString vysledek;
    {
        Formaty formaty(wb, m_pisma);
        for (const auto& l : m_listy) {
            vysledek = zapisList(wb, formaty, *l);
            if (!vysledek.isEmpty())
                break;
        }
        if (vysledek.isEmpty() && m_aktivni >= 0) {
            lxw_worksheet* ws = workbook_get_worksheet_by_name(wb, m_listy[std::size_t(m_aktivni)]->nazev().toUtf8().constData());
            if (ws)
                worksheet_activate(ws);
        }
    }
    const lxw_error e = workbook_close(wb);
    if (vysledek.isEmpty() && e)
        vysledek = chyba(e);
    if (!vysledek.isEmpty())
        return vysledek;
    // The finished file gets the permissions a new file of the user gets.
    const mode_t maska = ::umask(0);
    ::umask(maska);
    ::chmod(QFile::encodeName(docasnaCesta).constData(), 0666 & ~maska);
    if (std::rename(QFile::encodeName(docasnaCesta).constData(), QFile::encodeName(cesta).constData()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    // The temporary name is gone now; nothing is left to remove.
    docasny.setAutoRemove(false);
    return {};
}

} // namespace sesit
