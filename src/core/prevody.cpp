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

std::optional<QDate> datumZObrazovky(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String(PRAZDNE_DATUM))
        return QDate();
    QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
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

// Shortest text with at most 15 significant digits, fixed notation, dot separator.
QString zakladniTvar(double cislo)
{
    if (cislo == 0 || !std::isfinite(cislo))
        return QStringLiteral("0");
    int rad = int(std::floor(std::log10(std::fabs(cislo))));
    int desetinna = std::max(0, 14 - rad);
    QString t = QString::number(cislo, 'f', std::min(desetinna, 20));
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}

} // namespace

QString kratkyTvar(double cislo)
{
    QString t = zakladniTvar(cislo);
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return t;
}

QString sCarkou(double cislo)
{
    return zakladniTvar(cislo).replace(QLatin1Char('.'), QLatin1Char(','));
}

namespace {

// Below this power of ten a Single's text takes the exponent form.
constexpr int NEJMENSI_RAD_BEZ_EXPONENTU = -4;

// The 7 significant digits of a number in scientific form ("2.040000e+01"), correctly
// rounded and free of the locale; `znaky` holds the text, the result is its end.
char* sedmCiferVedecky(double cislo, char (&znaky)[32])
{
    return std::to_chars(znaky, znaky + sizeof znaky, cislo, std::chars_format::scientific, 6).ptr;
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
    char znaky[32];
    const std::string_view vedecky(znaky, size_t(sedmCiferVedecky(cislo, znaky) - znaky));
    const size_t e = vedecky.find('e');
    const bool zaporne = vedecky.front() == '-';
    QString cifry;
    for (char c : vedecky.substr(zaporne ? 1 : 0, e - (zaporne ? 1 : 0)))
        if (c != '.')
            cifry += QLatin1Char(c);
    while (cifry.size() > 1 && cifry.endsWith(QLatin1Char('0')))
        cifry.chop(1);
    const int rad = QString::fromLatin1(vedecky.substr(e + 1)).toInt();

    QString text = zaporne ? QStringLiteral("-") : QString();
    if (rad < NEJMENSI_RAD_BEZ_EXPONENTU) {
        // One digit before the comma, the exponent with its sign and at least two digits.
        text += cifry.left(1);
        if (cifry.size() > 1)
            text += QLatin1Char(',') + cifry.mid(1);
        text += QStringLiteral("E-") + QStringLiteral("%1").arg(-rad, 2, 10, QLatin1Char('0'));
    } else if (rad < 0) {
        text += QStringLiteral("0,") + QString(-rad - 1, QLatin1Char('0')) + cifry;
    } else if (cifry.size() > rad + 1) {
        text += cifry.left(rad + 1) + QLatin1Char(',') + cifry.mid(rad + 1);
    } else {
        text += cifry + QString(rad + 1 - cifry.size(), QLatin1Char('0'));
    }
    return text;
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
