#include "evaluation/vzorec.h"

#include "core/prevody.h"
#include "db/funkce.h"

#include <array>
#include <cmath>

namespace hodnoceni {

namespace {

const QString PISMENA = QStringLiteral("ZPF");

// The characters of the formula language besides the letters and digits.
bool jeZnakJazyka(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || PISMENA.contains(c) ||
           QStringLiteral("+-*/() ").contains(c);
}

// A part of a number as written: digits (and, after a substitution, a point), or a letter
// that a value text replaces.
struct Kus {
    QString text; // used when pismeno < 0
    int pismeno;  // 0 Z, 1 P, 2 F; -1 for written text
};

struct Token {
    enum Druh { Cislo, Operator, Leva, Prava } druh;
    QChar op;
    std::vector<Kus> kusy;
};

// Splits a text into numbers (runs of digits, points and letters), operators and
// parentheses; blanks only separate. nullopt for any other character. A written number may
// carry an exponent ("5E+16", as a value text in the short form has it beyond its digits):
// an E after written digits, and the sign right after that E, belong to the number.
std::optional<std::vector<Token>> rozdel(const QString& text)
{
    std::vector<Token> tokeny;
    bool vCisle = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const int pismeno = int(PISMENA.indexOf(c));
        const auto psane = [&tokeny, vCisle] {
            return vCisle && tokeny.back().kusy.back().pismeno < 0 ? tokeny.back().kusy.back().text : QString();
        };
        const bool exponent = (c == QLatin1Char('E') || c == QLatin1Char('e')) && !psane().isEmpty();
        const bool znamenkoExponentu = (c == QLatin1Char('+') || c == QLatin1Char('-')) && !psane().isEmpty() &&
                                       (psane().back() == QLatin1Char('E') || psane().back() == QLatin1Char('e'));
        if (exponent || znamenkoExponentu) {
            tokeny.back().kusy.back().text += c;
            continue;
        }
        const bool cislice = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
        if (pismeno >= 0 || cislice) {
            if (!vCisle)
                tokeny.push_back({Token::Cislo, QChar(), {}});
            vCisle = true;
            std::vector<Kus>& kusy = tokeny.back().kusy;
            if (pismeno >= 0)
                kusy.push_back({QString(), pismeno});
            else if (!kusy.empty() && kusy.back().pismeno < 0)
                kusy.back().text += c;
            else
                kusy.push_back({QString(c), -1});
            continue;
        }
        vCisle = false;
        if (c == QLatin1Char(' '))
            continue;
        if (c == QLatin1Char('('))
            tokeny.push_back({Token::Leva, c, {}});
        else if (c == QLatin1Char(')'))
            tokeny.push_back({Token::Prava, c, {}});
        else if (QStringLiteral("+-*/").contains(c))
            tokeny.push_back({Token::Operator, c, {}});
        else
            return std::nullopt;
    }
    return tokeny;
}

// A number literal: digits with an optional decimal part, or a point and digits (".5"),
// and an optional exponent: an E, a sign and digits ("1.5E+16", "5E-06").
std::optional<double> cislo(const QString& t)
{
    auto jenCislice = [](QStringView s) {
        for (QChar c : s) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        return true;
    };
    // The digits before an exponent follow the rules of a number without one; the reading
    // below takes only a sign and digits after the E.
    const qsizetype e = t.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive);
    const QStringView mantisa = e < 0 ? QStringView(t) : QStringView(t).left(e);
    const qsizetype tecka = mantisa.indexOf(QLatin1Char('.'));
    const QStringView cela = tecka < 0 ? mantisa : mantisa.left(tecka);
    const QStringView desetinna = tecka < 0 ? QStringView() : mantisa.mid(tecka + 1);
    if (!jenCislice(cela) || !jenCislice(desetinna))
        return std::nullopt; // a second point
    if (cela.isEmpty() && desetinna.isEmpty())
        return std::nullopt;
    if (tecka >= 0 && desetinna.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

using Hodnoty = std::array<QString, 3>;

} // namespace

struct Vzorec::Uzel {
    // Retez: operands of one level (+ - or * /) applied from left to right, so that a long
    // sum is a flat list and not a tree as deep as the sum is long.
    enum Druh { Cislo, Zaporne, Kladne, Retez } druh;
    std::vector<Kus> kusy;                    // Cislo
    std::unique_ptr<Uzel> operand;            // Zaporne, Kladne
    std::vector<std::unique_ptr<Uzel>> cleny; // Retez: the operands
    std::vector<QChar> operatory;             // Retez: the operator before each operand but the first

    std::optional<double> hodnota(const Hodnoty& h) const
    {
        switch (druh) {
        case Cislo: {
            QString t;
            for (const Kus& k : kusy)
                t += k.pismeno < 0 ? k.text : h[size_t(k.pismeno)];
            return cislo(t);
        }
        case Zaporne:
        case Kladne: {
            const std::optional<double> a = operand->hodnota(h);
            if (!a)
                return std::nullopt;
            return druh == Zaporne ? -*a : *a;
        }
        case Retez:
            break;
        }
        std::optional<double> v = cleny.front()->hodnota(h);
        for (size_t i = 1; v && i < cleny.size(); ++i) {
            const std::optional<double> b = cleny[i]->hodnota(h);
            if (!b)
                return std::nullopt;
            switch (operatory[i - 1].toLatin1()) {
            case '+':
                *v += *b;
                break;
            case '-':
                *v -= *b;
                break;
            case '*':
                *v *= *b;
                break;
            default:
                if (*b == 0)
                    return std::nullopt;
                *v /= *b;
                break;
            }
            if (!std::isfinite(*v))
                return std::nullopt; // beyond the range of numbers
        }
        return v;
    }
};

namespace {

using Uzel = Vzorec::Uzel;

// How deep parentheses and signs may nest. Parsing and evaluation recurse once per level,
// so a formula nested deeper (a damaged or foreign file) must fail rather than exhaust the
// stack; a formula of the 50 characters the table holds nests at most 49 levels.
constexpr int NEJVETSI_ZANORENI = 100;

// expr := term {(+|-) term}; term := factor {(*|/) factor};
// factor := (+|-) factor | "(" expr ")" | number
class Parser {
public:
    explicit Parser(std::vector<Token> t)
        : m_t(std::move(t))
    {
    }

    std::unique_ptr<Uzel> cely()
    {
        std::unique_ptr<Uzel> u = vyraz();
        if (!u || m_i != m_t.size())
            return nullptr;
        return u;
    }

private:
    const Token* dalsi() const { return m_i < m_t.size() ? &m_t[m_i] : nullptr; }
    bool jeOperator(char c) const
    {
        const Token* t = dalsi();
        return t && t->druh == Token::Operator && t->op == QLatin1Char(c);
    }

    // One level: operands joined by the operators `a` and `b`, read by `operand`.
    template <typename Operand>
    std::unique_ptr<Uzel> uroven(char a, char b, Operand operand)
    {
        std::unique_ptr<Uzel> u = (this->*operand)();
        if (!u || !(jeOperator(a) || jeOperator(b)))
            return u;
        auto r = std::make_unique<Uzel>();
        r->druh = Uzel::Retez;
        r->cleny.push_back(std::move(u));
        while (jeOperator(a) || jeOperator(b)) {
            r->operatory.push_back(dalsi()->op);
            ++m_i;
            std::unique_ptr<Uzel> dalsiOperand = (this->*operand)();
            if (!dalsiOperand)
                return nullptr;
            r->cleny.push_back(std::move(dalsiOperand));
        }
        return r;
    }

    std::unique_ptr<Uzel> vyraz() { return uroven('+', '-', &Parser::clen); }
    std::unique_ptr<Uzel> clen() { return uroven('*', '/', &Parser::cinitel); }

    std::unique_ptr<Uzel> cinitel()
    {
        const Token* t = dalsi();
        if (!t)
            return nullptr;
        if (jeOperator('-') || jeOperator('+') || t->druh == Token::Leva) {
            if (m_zanoreni >= NEJVETSI_ZANORENI)
                return nullptr;
            ++m_zanoreni;
            std::unique_ptr<Uzel> u = vnoreny();
            --m_zanoreni;
            return u;
        }
        if (t->druh == Token::Cislo) {
            ++m_i;
            auto u = std::make_unique<Uzel>();
            u->druh = Uzel::Cislo;
            u->kusy = t->kusy;
            return u;
        }
        return nullptr;
    }

    // A sign before a factor, or an expression in parentheses.
    std::unique_ptr<Uzel> vnoreny()
    {
        if (dalsi()->druh == Token::Leva) {
            ++m_i;
            std::unique_ptr<Uzel> u = vyraz();
            const Token* z = dalsi();
            if (!u || !z || z->druh != Token::Prava)
                return nullptr;
            ++m_i;
            return u;
        }
        const Uzel::Druh d = jeOperator('-') ? Uzel::Zaporne : Uzel::Kladne;
        ++m_i;
        std::unique_ptr<Uzel> a = cinitel();
        if (!a)
            return nullptr;
        auto u = std::make_unique<Uzel>();
        u->druh = d;
        u->operand = std::move(a);
        return u;
    }

    std::vector<Token> m_t;
    size_t m_i = 0;
    int m_zanoreni = 0;
};

std::unique_ptr<Uzel> rozeber(const QString& text)
{
    std::optional<std::vector<Token>> t = rozdel(text);
    if (!t)
        return nullptr;
    return Parser(std::move(*t)).cely();
}

const Hodnoty ZKOUSKA = {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")};

// A value text that cannot change how the expression reads once it is put in: digits
// with at most one point. Anything else (a minus sign) is put in as text and read anew.
bool jednoducha(const QString& h)
{
    int tecek = 0;
    for (QChar c : h) {
        if (c == QLatin1Char('.'))
            ++tecek;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return tecek <= 1;
}

// The first three steps of the check.
Kontrola kontrolaZnaku(const QString& text)
{
    Kontrola k;
    if (!prevody::orizni(text).isEmpty()) {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (PISMENA.contains(text.at(i)) && PISMENA.contains(text.at(i + 1))) {
                k.krok = Kontrola::DvojicePismen;
                k.dvojice = text.mid(i, 2);
                return k;
            }
        }
    }
    if (text.count(QLatin1Char('(')) != text.count(QLatin1Char(')'))) {
        k.krok = Kontrola::Zavorky;
        return k;
    }
    for (QChar c : text) {
        if (!jeZnakJazyka(c))
            k.znaky << QString(c);
    }
    if (!k.znaky.isEmpty())
        k.krok = Kontrola::Znaky;
    return k;
}

} // namespace

Kontrola zkontroluj(const QString& text)
{
    Kontrola k = kontrolaZnaku(text);
    if (!k.prosel() || prevody::orizni(text).isEmpty())
        return k;
    std::unique_ptr<Uzel> u = rozeber(text);
    if (!u || !u->hodnota(ZKOUSKA))
        k.krok = Kontrola::Zkouska;
    return k;
}

QStringList zpravyKontroly(const Kontrola& k, int slot)
{
    const QString n = QString::number(slot);
    switch (k.krok) {
    case Kontrola::Prosel:
        return {};
    case Kontrola::DvojicePismen:
        return {QStringLiteral("Nepovolený znak '") + k.dvojice + QStringLiteral("' v algoritmu č.") + n};
    case Kontrola::Zavorky:
        return {QStringLiteral("Nesouhlasí počet závorek v algoritmu č.") + n};
    case Kontrola::Znaky: {
        QStringList z;
        for (const QString& c : k.znaky)
            z << QStringLiteral("Nepovolený znak '") + c + QStringLiteral("' v algoritmu č.") + n;
        return z;
    }
    case Kontrola::Zkouska:
        return {QStringLiteral("Chyba v algoritmu č.") + n};
    }
    return {};
}

Vzorec::Vzorec(const QString& text)
    : m_text(text)
{
    if (!kontrolaZnaku(text).prosel())
        return;
    std::unique_ptr<Uzel> u = rozeber(text);
    if (u && u->hodnota(ZKOUSKA))
        m_koren = std::move(u);
}

Vzorec::~Vzorec() = default;
Vzorec::Vzorec(Vzorec&&) noexcept = default;
Vzorec& Vzorec::operator=(Vzorec&&) noexcept = default;

std::optional<double> Vzorec::hodnota(const QString& z, const QString& p, const QString& f) const
{
    if (!m_koren)
        return std::nullopt;
    Hodnoty h = {z, p, f};
    bool jednoduche = true;
    for (QString& t : h) {
        if (t.isEmpty())
            t = QStringLiteral("0");
        jednoduche = jednoduche && jednoducha(t);
    }
    if (jednoduche)
        return m_koren->hodnota(h);
    QString vyraz = m_text;
    for (int i = 0; i < 3; ++i)
        vyraz.replace(PISMENA.at(i), h[size_t(i)]);
    return vyhodnotText(vyraz);
}

QString Vzorec::vysledek(const QString& z, const QString& p, const QString& f) const
{
    const std::optional<double> v = hodnota(z, p, f);
    // The value is stored in a single-precision column: one it cannot hold has no value,
    // as the recompute of all risks has it.
    return v && kdb::jeSingle(*v) ? prevody::kratkyTvar(*v) : QStringLiteral("0");
}

std::optional<double> vyhodnotText(const QString& vyraz)
{
    std::unique_ptr<Uzel> u = rozeber(vyraz);
    if (!u)
        return std::nullopt;
    return u->hodnota(Hodnoty{});
}

QString textHodnoty(double ulozeno)
{
    // A scale value is a single-precision number; a tenth of it keeps 7 significant digits.
    const float desetina = float(ulozeno) / 10.0f;
    return prevody::kratkyTvar(prevody::naSedmCifer(desetina));
}

} // namespace hodnoceni
