#include "core/kontroladata.h"

#include "core/prevody.h"

namespace datumy {

namespace {

int cislo(const QString& kus)
{
    int n = 0;
    for (QChar c : kus) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

} // namespace

Casti casti(const QString& text)
{
    return {cislo(text.mid(0, 2)), cislo(text.mid(3, 2)), cislo(text.mid(6, 4))};
}

std::optional<QDate> zkontroluj(const QString& text)
{
    const Casti c = casti(text);
    if (c.nulove())
        return QDate();
    if (c.rok < PRVNI_ROK || c.rok > POSLEDNI_ROK)
        return std::nullopt;
    const QDate d(c.rok, c.mesic, c.den);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString kanonicky(const QDate& datum)
{
    return datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString::fromLatin1(prevody::PRAZDNE_DATUM);
}

QDate proKalendar(const QString& text, const QDate& dnes)
{
    const Casti c = casti(text);
    if (c.den == 0 || c.mesic == 0 || c.rok == 0)
        return dnes;
    const auto d = zkontroluj(text);
    return d && d->isValid() ? *d : dnes;
}

} // namespace datumy
