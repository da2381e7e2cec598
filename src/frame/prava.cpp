/*
 * Reads and writes a group's rights string, one character per fixed position, and turns it into
 * menu states. pravaUzivatele supplies the string from the database, jeUdeleno tests one position
 * and povoleno adds the administrator rule; the other functions build on these two.
 */
#include "frame/prava.h"

#include "db/database.h"

namespace prava {

bool jeUdeleno(const QString& pravaText, int pozice)
{
    // Positions are 1-based: "1001" grants positions 1 and 4, and position 5 lies beyond the end,
    // so it gives false.
    return pozice >= 1 && pozice <= pravaText.size() && pravaText.at(pozice - 1) == QLatin1Char('1');
}

bool povoleno(const QString& pravaText, int pozice)
{
    return jeUdeleno(pravaText, pozice) || jeUdeleno(pravaText, Administrator);
}

QList<int> rozlozPrava(const QString& pravaText)
{
    QList<int> udelene;
    for (int p : POZICE) {
        if (jeUdeleno(pravaText, p))
            udelene << p;
    }
    return udelene;
}

QString sestavPrava(const QList<int>& udelene)
{
    // Positions outside POZICE stay blank, e.g. 2 to 9, so the result always has DELKA_PRAV
    // characters.
    QString text(DELKA_PRAV, QLatin1Char(' '));
    for (int p : POZICE)
        text[p - 1] = udelene.contains(p) ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

QList<StavPolozky> stavMenu(const QString& pravaText)
{
    struct Cil {
        const char* menu;
        int pozice;
    };
    static const Cil CILE[] = {
        {"mnuRiziPreh", Prehled},        {"mnuRiziDilc", DilciUkoly},
        {"mnuHodnZava", Zavaznost},      {"mnuHodnPrav", Pravdepodobnost},
        {"mnuHodnFrek", Frekvence},      {"mnuHodnVypo", Vypocet},
        {"mnuHodnUrov", UrovneKalvem},   {"mnuCisePrac", Pracovnici},
        {"mnuCiseSyst", Systemy},        {"mnuCiseKate", Kategorie},
        {"mnuCiseDruh", DruhNebezpeci},  {"mnuCisePosk", PoskozeniTela},
        {"mnuCiseTyp", TypPredpisu},     {"mnuCisePred", Predpisy},
        {"mnuCisePoza", Pozadavky},      {"mnuCiseOchr", OchranneProstredky},
    };
    const bool spravce = jeUdeleno(pravaText, Administrator);
    // The administration items depend on position 1 alone; true in the second field marks the
    // items that the right shows or hides instead of enabling or disabling.
    QList<StavPolozky> stav{
        {QStringLiteral("mnuSkup"), false, spravce},
        {QStringLiteral("mnuAdmiUziv"), false, spravce},
        {QStringLiteral("mnuNastKopi"), true, spravce},
        {QStringLiteral("mnuAdmiVymaz"), true, spravce},
    };
    for (const Cil& c : CILE)
        stav.push_back({QString::fromLatin1(c.menu), false, povoleno(pravaText, c.pozice)});
    return stav;
}

QString pravaUzivatele(kdb::Database& db, const QString& uzivatel)
{
    // trim() on the user's group lets a group name with blanks still match; a missing row becomes
    // an empty string, which grants nothing.
    return db
        .scalarText(QStringLiteral("SELECT s.prava FROM uzivatele u JOIN skupiny s ON s.skupina = trim(u.skupina) "
                                   "WHERE u.uzivatel = ?"),
                    uzivatel)
        .value_or(QString());
}

} // namespace prava
