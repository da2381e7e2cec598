#pragma once

#include <QList>
#include <QStringList>

// The messages a test has seen. A message counts as expected only once the test has read its
// text: through texty() (every text so far), text(i) (one message), or the recorder's
// accessors built on them. Counting (size, isEmpty) and reading an entry's other fields
// (title, icon, buttons) mark nothing, so a test names each message it expects.
// `Z` has the message's text as `text`.
template <class Z>
class Zaznamy : private QList<Z> {
    using Zaklad = QList<Z>;

public:
    using typename Zaklad::const_iterator;
    using Zaklad::at;
    using Zaklad::count;
    using Zaklad::first;
    using Zaklad::isEmpty;
    using Zaklad::last;
    using Zaklad::size;
    const Z& operator[](qsizetype i) const { return Zaklad::at(i); }
    const_iterator begin() const { return Zaklad::cbegin(); }
    const_iterator end() const { return Zaklad::cend(); }
    void clear()
    {
        Zaklad::clear();
        m_videno.clear();
    }

    void pridej(const Z& z)
    {
        Zaklad::append(z);
        m_videno.append(false);
    }

    // The text of message i; the message counts as expected.
    const QString& text(qsizetype i) const
    {
        m_videno[i] = true;
        return Zaklad::at(i).text;
    }
    // The texts of all messages so far, each then counted as expected.
    QStringList texty() const
    {
        return vyber([](const Z&) { return true; });
    }
    // The texts of the messages `patri` accepts, only those counted as expected.
    template <class F>
    QStringList vyber(F patri) const
    {
        QStringList t;
        for (qsizetype i = 0; i < Zaklad::size(); ++i)
            if (patri(Zaklad::at(i)))
                t << text(i);
        return t;
    }

    // The messages whose text no test has read.
    QStringList nevidene() const
    {
        QStringList t;
        for (qsizetype i = 0; i < Zaklad::size(); ++i)
            if (!m_videno.at(i))
                t << Zaklad::at(i).text;
        return t;
    }

private:
    mutable QList<bool> m_videno;
};
