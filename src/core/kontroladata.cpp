#include "core/kontroladata.h"

#include "core/prevody.h"

#include <QStringList>

namespace datumy {

namespace {

// One piece: blanks, at most `cifer` digits, then only blanks or prompt characters.
std::optional<int> kus(const QString& text, int cifer)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    int n = 0;
    int pocet = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i, ++pocet)
        n = n * 10 + (text.at(i).unicode() - '0');
    if (pocet > cifer)
        return std::nullopt;
    for (; i < text.size(); ++i)
        if (text.at(i) != QLatin1Char(' ') && text.at(i) != QLatin1Char('_'))
            return std::nullopt;
    return n;
}

std::optional<QDate> precti(const QString& text, int prvniRok)
{
    const auto c = casti(text);
    if (!c)
        return std::nullopt;
    if (c->nulove())
        return QDate();
    if (c->rok < prvniRok || c->rok > POSLEDNI_ROK)
        return std::nullopt;
    const QDate d(c->rok, c->mesic, c->den);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

std::optional<Casti> casti(const QString& text)
{
    if (prevody::orizni(text).isEmpty())
        return Casti{};
    const QStringList k = text.split(QLatin1Char('.'));
    if (k.size() != 3)
        return std::nullopt;
    const auto den = kus(k[0], 2);
    const auto mesic = kus(k[1], 2);
    const auto rok = kus(k[2], 4);
    if (!den || !mesic || !rok)
        return std::nullopt;
    return Casti{*den, *mesic, *rok};
}

std::optional<QDate> zkontroluj(const QString& text)
{
    return precti(text, PRVNI_ROK);
}

std::optional<QDate> zobrazene(const QString& text)
{
    return precti(text, 1);
}

QString kanonicky(const QDate& datum)
{
    return datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString::fromLatin1(prevody::PRAZDNE_DATUM);
}

bool zobrazenoZUlozeni(const QString& text, const std::optional<QString>& nacteno)
{
    return nacteno && prevody::orizni(text) == prevody::orizni(*nacteno);
}

QDate proKalendar(const QString& text, const QDate& dnes)
{
    const auto c = casti(text);
    if (!c || c->den == 0 || c->mesic == 0 || c->rok == 0)
        return dnes;
    const auto d = zkontroluj(text);
    return d && d->isValid() ? *d : dnes;
}

} // namespace datumy
