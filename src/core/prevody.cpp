#include "core/prevody.h"

#include <QLocale>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace prevody {

QString datumNaObrazovku(const QDate& datum)
{
    return datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString::fromLatin1(PRAZDNE_DATUM);
}

QString datumNaIso(const QDate& datum)
{
    return datum.isValid() ? datum.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString orizni(const QString& text)
{
    qsizetype zacatek = 0;
    qsizetype konec = text.size();
    while (zacatek < konec && text.at(zacatek) == QLatin1Char(' '))
        ++zacatek;
    while (konec > zacatek && text.at(konec - 1) == QLatin1Char(' '))
        --konec;
    return text.mid(zacatek, konec - zacatek);
}

// Every line break a multi-line box shows as one (CR LF, CR, LF, U+2028, U+2029) as LF.
static QString zalomeniJakoLf(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QChar zalomeni : {QChar(u'\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        t.replace(zalomeni, QLatin1Char('\n'));
    return t;
}

QString jakoVPoli(const QString& text)
{
    return zalomeniJakoLf(text).replace(QChar(QChar::Nbsp), QLatin1Char(' '));
}

QString ulozenyText(const QString& text)
{
    return zalomeniJakoLf(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

int delkaUlozeneho(const QString& text)
{
    return int(ulozenyText(text).toUcs4().size());
}

bool stejnyText(const QString& a, const QString& b)
{
    return orizni(jakoVPoli(a)) == orizni(jakoVPoli(b));
}

namespace {

// Significant digits of a number in the short form.
constexpr int CIFRY_KRATKEHO_TVARU = 15;
// Above this power of ten a number in the short form takes the exponent form: its whole
// digits would be more than the form has. Small numbers keep the decimal digits, as many
// zeros after the point as they take: a value text is put into a formula as it stands.
constexpr int NEJVETSI_RAD_KRATKEHO_TVARU = CIFRY_KRATKEHO_TVARU - 1;
// Below this power of ten a Single's text takes the exponent form.
constexpr int NEJMENSI_RAD_SINGLE = -4;
// Powers of ten without a bound.
constexpr int BEZ_MEZE = std::numeric_limits<int>::max();

// The significant digits of a number, correctly rounded to `cifer` of them and free of the
// locale, without the zeros at their end ("204" for 20.4), and its power of ten (1).
struct Cifry {
    QString cifry;
    int rad = 0;
    bool zaporne = false;
};
Cifry cifryCisla(double cislo, int cifer)
{
    char znaky[40];
    const char* konec = std::to_chars(znaky, znaky + sizeof znaky, cislo, std::chars_format::scientific, cifer - 1).ptr;
    const std::string_view vedecky(znaky, size_t(konec - znaky));
    const size_t e = vedecky.find('e');
    Cifry c;
    c.zaporne = vedecky.front() == '-';
    for (char z : vedecky.substr(c.zaporne ? 1 : 0, e - (c.zaporne ? 1 : 0)))
        if (z != '.')
            c.cifry += QLatin1Char(z);
    while (c.cifry.size() > 1 && c.cifry.endsWith(QLatin1Char('0')))
        c.cifry.chop(1);
    c.rad = QString::fromLatin1(vedecky.substr(e + 1)).toInt();
    return c;
}

// The text of a number's digits with `oddelovac` as the decimal separator: the whole and
// decimal digits ("20.4", "0.0001234568", "1234568000") while its power of ten lies from
// `nejmensiRad` to `nejvetsiRad`, else the exponent form with one digit before the separator and
// the exponent with its sign and at least two digits ("1.234567E-15", "3E+19").
QString zapis(const Cifry& c, QChar oddelovac, int nejmensiRad, int nejvetsiRad)
{
    QString text = c.zaporne ? QStringLiteral("-") : QString();
    if (c.rad < nejmensiRad || c.rad > nejvetsiRad) {
        text += c.cifry.left(1);
        if (c.cifry.size() > 1)
            text += oddelovac + c.cifry.mid(1);
        text += QLatin1String(c.rad < 0 ? "E-" : "E+") + QStringLiteral("%1").arg(std::abs(c.rad), 2, 10, QLatin1Char('0'));
    } else if (c.rad < 0) {
        text += QLatin1Char('0') + oddelovac + QString(-c.rad - 1, QLatin1Char('0')) + c.cifry;
    } else if (c.cifry.size() > c.rad + 1) {
        text += c.cifry.left(c.rad + 1) + oddelovac + c.cifry.mid(c.rad + 1);
    } else {
        text += c.cifry + QString(c.rad + 1 - c.cifry.size(), QLatin1Char('0'));
    }
    return text;
}

// The short form with `oddelovac` as the decimal separator, the zero before it kept.
QString zakladniTvar(double cislo, QChar oddelovac)
{
    if (cislo == 0 || !std::isfinite(cislo))
        return QStringLiteral("0");
    return zapis(cifryCisla(cislo, CIFRY_KRATKEHO_TVARU), oddelovac, -BEZ_MEZE, NEJVETSI_RAD_KRATKEHO_TVARU);
}

} // namespace

QString kratkyTvar(double cislo)
{
    QString t = zakladniTvar(cislo, QLatin1Char('.'));
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return t;
}

QString sCarkou(double cislo)
{
    return zakladniTvar(cislo, QLatin1Char(','));
}

namespace {

// The significant digits a Single holds.
constexpr int CIFRY_SINGLE = 7;

// The 7 significant digits of a number in scientific form ("2.040000e+01"), correctly
// rounded and free of the locale; `znaky` holds the text, the result is its end.
char* sedmCiferVedecky(double cislo, char (&znaky)[32])
{
    return std::to_chars(znaky, znaky + sizeof znaky, cislo, std::chars_format::scientific, CIFRY_SINGLE - 1).ptr;
}

} // namespace

double naSedmCifer(double cislo)
{
    if (!std::isfinite(cislo))
        return cislo;
    // Through the decimal digits, so that the result is the double nearest to the shown
    // number; from_chars rounds correctly as well.
    char znaky[32];
    const char* konec = sedmCiferVedecky(cislo, znaky);
    double v = cislo;
    std::from_chars(znaky, konec, v);
    return v;
}

QString singleNaObrazovku(double cislo)
{
    if (cislo == 0 || !std::isfinite(cislo))
        return sCarkou(cislo);
    // Large numbers keep their whole digits, as the register has always shown them.
    return zapis(cifryCisla(cislo, CIFRY_SINGLE), QLatin1Char(','), NEJMENSI_RAD_SINGLE, BEZ_MEZE);
}

std::optional<double> cisloZObrazovky(const QString& text)
{
    static const QRegularExpression vzor(
        QStringLiteral("^[+-]?(?:[0-9]+(?:[.,][0-9]*)?|[.,][0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    const QString t = orizni(text);
    if (!vzor.match(t).hasMatch())
        return std::nullopt;
    // from_chars takes no plus sign and only the point.
    const std::string znaky = QString(t).remove(QLatin1Char('+')).replace(QLatin1Char(','), QLatin1Char('.')).toStdString();
    double v = 0;
    const auto [konec, chyba] = std::from_chars(znaky.data(), znaky.data() + znaky.size(), v);
    if (chyba != std::errc() || konec != znaky.data() + znaky.size())
        return std::nullopt;
    return v;
}

QString idNaObrazovku(double id)
{
    // The 64-bit range: from -2^63 to below 2^63.
    const bool cele = std::trunc(id) == id;
    if (cele && id >= -9223372036854775808.0 && id < 9223372036854775808.0)
        return QString::number(qint64(id));
    // A whole number beyond it with an exponent: whole digits would claim an exactness
    // the shortest form does not have.
    return QString::number(id, cele ? 'e' : 'g', QLocale::FloatingPointShortest)
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<double> idZObrazovky(const QString& text)
{
    if (const std::optional<double> cislo = cisloZObrazovky(text))
        return cislo;
    // The words idNaObrazovku() writes for an id that is no finite number.
    const QString t = orizni(text);
    if (t == QLatin1String("inf"))
        return std::numeric_limits<double>::infinity();
    if (t == QLatin1String("-inf"))
        return -std::numeric_limits<double>::infinity();
    if (t == QLatin1String("nan"))
        return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

double val(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    QString cislo;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        cislo += text.at(i++);
    bool tecka = false;
    for (; i < text.size(); ++i) {
        QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            cislo += c;
        else if (c == QLatin1Char('.') && !tecka) {
            tecka = true;
            cislo += c;
        } else
            break;
    }
    bool ok = false;
    double v = cislo.toDouble(&ok);
    return ok ? v : 0.0;
}

} // namespace prevody
