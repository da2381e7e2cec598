#include "zavislosti.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>

namespace zavislosti {

namespace {

const QStringList& oblasti()
{
    static const QStringList o = {
        QStringLiteral("frame"),     QStringLiteral("admin"),       QStringLiteral("catalogues"),
        QStringLiteral("evaluation"), QStringLiteral("workplaces"), QStringLiteral("regulations"),
        QStringLiteral("export"),    QStringLiteral("risk"),        QStringLiteral("register"),
        QStringLiteral("conversion"),
    };
    return o;
}

// Every node but the root.
const QSet<QString>& zname()
{
    static const QSet<QString> z = [] {
        QSet<QString> s = {QStringLiteral("core"), QStringLiteral("db"), QStringLiteral("ui")};
        for (const QString& o : oblasti()) {
            s.insert(o);
            s.insert(o + QStringLiteral("/ui"));
        }
        return s;
    }();
    return z;
}

// Headers the build writes (the version) or the meta-object compiler makes; no node owns them.
bool jeGenerovana(const QString& h)
{
    return h == QLatin1String("verze.h") || h.endsWith(QLatin1String(".moc"))
           || h.startsWith(QLatin1String("moc_")) || h.startsWith(QLatin1String("ui_"));
}

QString slozka(const QString& cesta)
{
    const int i = cesta.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : cesta.left(i + 1);
}

QString text(const Hrana& h)
{
    return h.od + QStringLiteral(" -> ") + h.k;
}

// What a file's include reaches, found the way the compiler finds it: a quoted include first
// beside the including file, then in the library roots (the folders under src/, where each
// library publishes its headers); an angle include only in the roots and the system's folders.
struct Zahrnuti {
    enum Druh {
        Uzel,       // a header of the node `uzel` ("" for none), reached from the library roots
                    // or as a header in the including file's own folder
        Vedle,      // a path with folders that the compiler finds beside the including file,
                    // a file other than the one the library roots name
        Relativni,  // a path through "..": it names a file by where the includer lies
        Generovana, // a header the build makes
        Systemova,  // a header of Qt or the system
    };
    Druh druh = Uzel;
    QString uzel;
    QString soubor; // for Vedle: the file found, under src/
};

Zahrnuti najdi(const Soubory& soubory, const QString& cesta, const QString& h, bool lomene)
{
    if (h.split(QLatin1Char('/')).contains(QLatin1String("..")))
        return {Zahrnuti::Relativni, {}, {}};
    if (!lomene) {
        const QString vedle = slozka(cesta) + h;
        if (soubory.contains(vedle)) {
            // Beside a file at the top of src/ lies what the roots name too; only a header of
            // the file's own folder is taken beside it by its bare name.
            if (!h.contains(QLatin1Char('/')) || slozka(cesta).isEmpty())
                return {Zahrnuti::Uzel, uzel(vedle), {}};
            return {Zahrnuti::Vedle, uzel(vedle), vedle};
        }
        if (jeGenerovana(h))
            return {Zahrnuti::Generovana, {}, {}};
        return {Zahrnuti::Uzel, uzel(h), {}};
    }
    const QString k = uzel(h);
    if (k.isEmpty())
        return {Zahrnuti::Systemova, {}, {}};
    return {Zahrnuti::Uzel, k, {}};
}

// A class header of Qt Widgets (QWidget, QtWidgets/QLabel, ...).
bool jeWidgets(const QString& h, const QSet<QString>& widgets)
{
    const QString trida = h.startsWith(QLatin1String("QtWidgets/")) ? h.mid(10) : h;
    return h.startsWith(QLatin1String("QtWidgets")) || widgets.contains(trida);
}

} // namespace

QString uzel(const QString& cesta)
{
    const QStringList casti = cesta.split(QLatin1Char('/'));
    if (casti.size() == 1) {
        if (cesta == QLatin1String("main.cpp") || cesta.startsWith(QLatin1String("slozeni.")))
            return KOREN;
        return {};
    }
    const QString prvni = casti.first();
    if (prvni == QLatin1String("core") || prvni == QLatin1String("db") || prvni == QLatin1String("ui"))
        return prvni;
    if (!oblasti().contains(prvni))
        return {};
    if (casti.size() > 2 && casti.at(1) == QLatin1String("ui"))
        return prvni + QStringLiteral("/ui");
    return prvni;
}

bool jeOkenni(const QString& u)
{
    return u == QLatin1String("ui") || u.endsWith(QLatin1String("/ui"));
}

QStringList kruhy(const QMap<QString, QStringList>& graf)
{
    QStringList nalezene;
    QSet<QString> hotove;
    QStringList zasobnik;
    const std::function<void(const QString&)> projdi = [&](const QString& u) {
        zasobnik << u;
        QStringList dalsi = graf.value(u);
        std::sort(dalsi.begin(), dalsi.end());
        for (const QString& v : dalsi) {
            const int naZasobniku = zasobnik.indexOf(v);
            if (naZasobniku >= 0) {
                QStringList kruh = zasobnik.mid(naZasobniku);
                const auto nejmensi = std::min_element(kruh.begin(), kruh.end());
                std::rotate(kruh.begin(), nejmensi, kruh.end());
                kruh << kruh.first();
                const QString t = kruh.join(QStringLiteral(" -> "));
                if (!nalezene.contains(t))
                    nalezene << t;
            } else if (!hotove.contains(v)) {
                projdi(v);
            }
        }
        zasobnik.removeLast();
        hotove.insert(u);
    };
    for (auto it = graf.cbegin(); it != graf.cend(); ++it)
        if (!hotove.contains(it.key()))
            projdi(it.key());
    return nalezene;
}

Posudek posud(const Soubory& soubory, const Tabulka& tabulka, const QList<Hrana>& kOdstraneni,
               const QSet<QString>& widgets)
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re"));
    Posudek p;
    QMap<QString, QStringList> graf;
    QMap<int, QStringList> kdeTolerovane; // index into kOdstraneni -> file:line
    for (auto it = soubory.cbegin(); it != soubory.cend(); ++it) {
        const QString& cesta = it.key();
        const QString od = uzel(cesta);
        if (od.isEmpty()) {
            p.chyby << cesta + QStringLiteral(" belongs to no node");
            continue;
        }
        const QStringList radky = it.value().split(QLatin1Char('\n'));
        for (int r = 0; r < radky.size(); ++r) {
            const auto m = include.match(radky.at(r));
            if (!m.hasMatch())
                continue;
            const QString h = m.captured(2);
            const QString kde = cesta + QLatin1Char(':') + QString::number(r + 1);
            const Zahrnuti z = najdi(soubory, cesta, h, m.captured(1) == QLatin1String("<"));
            switch (z.druh) {
            case Zahrnuti::Systemova:
                if (jeWidgets(h, widgets) && !jeOkenni(od) && cesta != QLatin1String("main.cpp"))
                    p.chyby << kde + QStringLiteral(": ") + od + QStringLiteral(" includes <") + h
                                   + QStringLiteral(">, a header of Qt Widgets: a store side never includes widgets");
                continue;
            case Zahrnuti::Generovana:
                continue;
            case Zahrnuti::Relativni:
                p.chyby << kde + QStringLiteral(": includes \"") + h
                               + QStringLiteral("\" by a relative path: include it from the library roots");
                continue;
            case Zahrnuti::Vedle:
                p.chyby << kde + QStringLiteral(": \"") + h + QStringLiteral("\" resolves beside the file to ") + z.soubor
                               + QStringLiteral(" (node ") + z.uzel + QStringLiteral("): include it from the library roots");
                continue;
            case Zahrnuti::Uzel:
                break;
            }
            const QString& k = z.uzel;
            if (k.isEmpty()) {
                p.chyby << kde + QStringLiteral(": includes \"") + h + QStringLiteral("\", a header of no node");
                continue;
            }
            if (k == od)
                continue;
            if (!graf.value(od).contains(k))
                graf[od] << k;
            if (od == KOREN)
                continue;
            const int tolerovana = kOdstraneni.indexOf(Hrana{od, k});
            if (tolerovana >= 0)
                kdeTolerovane[tolerovana] << kde;
            else if (!tabulka.value(od).contains(k))
                p.chyby << kde + QStringLiteral(": ") + text({od, k}) + QStringLiteral(" (") + h
                               + QStringLiteral(") is not an allowed dependency");
        }
    }
    for (int i = 0; i < kOdstraneni.size(); ++i) {
        const Hrana& h = kOdstraneni.at(i);
        if (kdeTolerovane.contains(i)) {
            p.tolerovane << text(h) + QStringLiteral(" (") + kdeTolerovane.value(i).join(QStringLiteral(", "))
                                + QLatin1Char(')');
            graf[h.od].removeAll(h.k); // tolerated: no circle is judged through it
        } else {
            p.chyby << text(h) + QStringLiteral(" no longer occurs: delete it from the edges still to remove");
        }
    }
    for (const QString& k : kruhy(graf))
        p.chyby << QStringLiteral("circle: ") + k;
    return p;
}

QStringList posudTabulku(const Tabulka& tabulka, const QList<Hrana>& kOdstraneni)
{
    QStringList chyby;
    QList<Hrana> hrany;
    for (auto it = tabulka.cbegin(); it != tabulka.cend(); ++it)
        for (const QString& k : it.value())
            hrany << Hrana{it.key(), k};
    const auto posudHranu = [&](const Hrana& h) {
        for (const QString& u : {h.od, h.k})
            if (!zname().contains(u))
                chyby << text(h) + QStringLiteral(": ") + u + QStringLiteral(" is no node");
        if (!jeOkenni(h.od) && jeOkenni(h.k))
            chyby << text(h) + QStringLiteral(": a store side never includes windows");
        else if (jeOkenni(h.od) && h.od != QLatin1String("ui") && h.k != QLatin1String("ui") && jeOkenni(h.k))
            chyby << text(h) + QStringLiteral(": windows never include another area's windows");
    };
    for (const Hrana& h : hrany)
        posudHranu(h);
    for (const Hrana& h : kOdstraneni) {
        posudHranu(h);
        if (hrany.contains(h))
            chyby << text(h) + QStringLiteral(" is both allowed and still to remove");
    }
    for (const QString& k : kruhy(tabulka))
        chyby << QStringLiteral("circle in the table: ") + k;
    return chyby;
}

} // namespace zavislosti
