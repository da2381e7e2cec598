#pragma once

#include <QList>
#include <QStringList>

// The messages a test has seen: reading them (size, an entry, texts) counts as expecting
// every message shown so far. A message shown after the last look is unexpected.
// `Z` has the message's text as `text`.
template <class Z>
class Zaznamy : private QList<Z> {
    using Zaklad = QList<Z>;

public:
    using typename Zaklad::const_iterator;
    qsizetype size() const { return videt(), Zaklad::size(); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return videt(), Zaklad::isEmpty(); }
    const Z& operator[](qsizetype i) const { return videt(), Zaklad::at(i); }
    const Z& at(qsizetype i) const { return videt(), Zaklad::at(i); }
    const Z& first() const { return videt(), Zaklad::first(); }
    const Z& last() const { return videt(), Zaklad::last(); }
    const_iterator begin() const { return videt(), Zaklad::cbegin(); }
    const_iterator end() const { return Zaklad::cend(); }
    void clear() { Zaklad::clear(); m_videno = 0; }

    void pridej(const Z& z) { Zaklad::append(z); }
    // The messages no test has looked at.
    QStringList nevidene() const
    {
        QStringList t;
        for (qsizetype i = m_videno; i < Zaklad::size(); ++i)
            t << Zaklad::at(i).text;
        return t;
    }

private:
    void videt() const { m_videno = Zaklad::size(); }
    mutable qsizetype m_videno = 0;
};
