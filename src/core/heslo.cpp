#include "core/heslo.h"

#include <sodium.h>

#include <stdexcept>

namespace heslo {

namespace {

void inicializuj()
{
    static const bool hotovo = [] {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium could not be initialised");
        return true;
    }();
    (void)hotovo;
}

// Interactive limits: a login takes a fraction of a second, not seconds.
constexpr unsigned long long OPERACE = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t PAMET = crypto_pwhash_MEMLIMIT_INTERACTIVE;

} // namespace

QString zahesuj(const QString& heslo)
{
    inicializuj();
    QByteArray h = heslo.toUtf8();
    char vysledek[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(vysledek, h.constData(), quint64(h.size()), OPERACE, PAMET) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(vysledek);
}

bool overHeslo(const QString& heslo, const QString& hash)
{
    inicializuj();
    QByteArray h = heslo.toUtf8();
    QByteArray ulozeny = hash.toLatin1();
    if (ulozeny.isEmpty() || ulozeny.size() >= crypto_pwhash_STRBYTES)
        return false;
    return crypto_pwhash_str_verify(ulozeny.constData(), h.constData(), quint64(h.size())) == 0;
}

} // namespace heslo
