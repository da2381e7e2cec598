#include "register/sloupce.h"

#include "core/prevody.h"

#include <QStringList>

namespace prehled {

const std::vector<Titulek>& titulky()
{
    static const std::vector<Titulek> t = {
        {"ID", "id_riziko", Druh::Cislo, 800},
        {"Systém", "system", Druh::Pracoviste, 1200},
        {"Cesta", "cesta", Druh::Text, 1200},
        {"Pracovník/činnost", "pracovnik", Druh::Text, 2400},
        {"Kategorie nebezpečí", "nebezpeci_kategorie", Druh::Text, 2400},
        {"Druh nebezpečí", "nebezpeci_druh", Druh::Text, 1890},
        {"Zdroj nebezpečí", "nebezpeci_zdroj", Druh::Text, 2025},
        {"Předmět poškození", "poskozeni_cast_tela", Druh::Text, 2310},
        {"Poškození-charakter", "poskozeni_charakter", Druh::Text, 2355},
        {"Bezpečnostní opatření", "bezpecnostni_opatreni", Druh::Text, 2610},
        {"OOPP poskytnuto", "oopp_poskytnute", Druh::AnoNe, 1910},
        {"OOPP chybí", "oopp_chybejici", Druh::AnoNe, 1490},
        {"Závažnost", "zavaznost_popis", Druh::Text, 1485},
        {"Pravděpodobnost", "pravdepodobnost_popis", Druh::Text, 2085},
        {"Frekvence", "frekvence_popis", Druh::Text, 1500},
        {"Porušení požadavků", "legislativa", Druh::Legislativa, 1900, false},
        {"Riziko", "riziko", Druh::Cislo, 1065},
        {"Požadavek", "pozadavek", Druh::AnoNe, 1465},
        {"Nápravná opatření", "napravna_opatreni", Druh::Text, 2220},
        {"Opatření-zodpovídá", "opatreni_zodpovida", Druh::Text, 2325},
        {"Opatření-termín", "opatreni_termin", Druh::Datum, 2010},
        {"Opatření-splněno", "opatreni_splneno", Druh::Datum, 1980},
        {"Cíl", "cil", Druh::Text, 1550},
        {"Cílová hodnota", "cilova_hodnota", Druh::Text, 1850},
        {"Zdroje", "zdroje", Druh::Text, 1200},
        {"Program-zodpovídá", "program_zodpovida", Druh::Text, 2310},
        {"Program-termín", "program_termin", Druh::Datum, 1845},
        {"Program-splněno", "program_splneno", Druh::Datum, 2025},
        {"Dílčí úkoly", "dilci_ukoly", Druh::AnoNe, 1510},
        {"Poznámky", "poznamky", Druh::Text, 3210},
    };
    return t;
}

const Titulek* najdi(const QString& titulek)
{
    for (const Titulek& t : titulky()) {
        if (titulek == QString::fromUtf8(t.titulek))
            return &t;
    }
    return nullptr;
}

QString poleRazeni(const QString& titulek)
{
    const Titulek* t = najdi(prevody::orizni(titulek));
    return QString::fromLatin1(t ? t->sloupec : "id_riziko");
}

bool maSipku(const QString& titulek)
{
    if (titulek.isEmpty())
        return true;
    const Titulek* t = najdi(titulek);
    return t && t->sipka;
}

QString vychoziRozlozeni()
{
    return QStringLiteral("Systém#1200#Pracovník/činnost#2385#Kategorie nebezpečí#2385#Druh nebezpečí#1845#"
                          "Závažnost#1320#Pravděpodobnost#1995#Frekvence#1455#Riziko#1200#");
}

bool jeNahraditelne(const QString& rozlozeni)
{
    const QString t = prevody::orizni(rozlozeni);
    return t.isEmpty() || t == QLatin1String("#960#") || t == QLatin1String("#912#") ||
           t == QLatin1String("#960##960#");
}

bool jePreskoceni(const QString& rozlozeni)
{
    return rozlozeni == QStringLiteral("#960#").repeated(29);
}

std::optional<std::vector<Sloupec>> rozloz(const QString& rozlozeni)
{
    std::vector<Sloupec> v;
    qsizetype od = 0;
    for (;;) {
        const qsizetype k = rozlozeni.indexOf(QLatin1Char('#'), od);
        if (k < 0)
            return v;
        const qsizetype s = rozlozeni.indexOf(QLatin1Char('#'), k + 1);
        if (s < 0)
            return std::nullopt;
        const QString sirka = rozlozeni.mid(k + 1, s - k - 1);
        bool ok = !sirka.isEmpty();
        for (QChar c : sirka)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const int hodnota = ok ? sirka.toInt(&ok) : 0;
        if (!ok || v.size() >= size_t(MAX_SLOUPCU))
            return std::nullopt;
        v.push_back({rozlozeni.mid(od, k - od), hodnota});
        od = s + 1;
    }
}

QString sestav(const std::vector<Sloupec>& sloupce)
{
    QString s;
    for (const Sloupec& c : sloupce)
        s += c.titulek + QLatin1Char('#') + QString::number(c.sirka) + QLatin1Char('#');
    return s;
}

QString sestavVychoziSirky(const QStringList& vybrane)
{
    std::vector<Sloupec> v;
    for (const QString& t : vybrane) {
        if (const Titulek* r = najdi(t))
            v.push_back({t, r->sirka});
    }
    return sestav(v);
}

} // namespace prehled
