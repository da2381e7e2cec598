#include "core/prevody.h"

#include <QLocale>

#include <charconv>
#include <cmath>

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

double naSedmCifer(double cislo)
{
    if (!std::isfinite(cislo))
        return cislo;
    // Through the decimal digits, so that the result is the double nearest to the shown
    // number; to_chars and from_chars round correctly and ignore the locale.
    char znaky[32];
    const auto konec = std::to_chars(znaky, znaky + sizeof znaky, cislo, std::chars_format::scientific, 6).ptr;
    double v = cislo;
    std::from_chars(znaky, konec, v);
    return v;
}

QString singleNaObrazovku(double cislo)
{
    return sCarkou(naSedmCifer(cislo));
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
    bool ok = false;
    const double id = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(id) : std::nullopt;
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
