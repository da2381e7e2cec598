#include "risk/ui/formular.h"

#include "ui/datum.h"
#include "ui/detskeokno.h"
#include "ui/ovladace.h"
#include "ui/viceradkovepole.h"
#include "ui/vyberovepole.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Formular::Formular(DetskeOkno* okno, Kalendar kalendar)
    : m_okno(okno)
    , m_kalendar(std::move(kalendar))
    , m_tucne(okno->font())
{
    m_tucne.setBold(true);
}

int Formular::tw(int twipy) const
{
    return m_okno->tw(twipy);
}

QRect Formular::tw(int x, int y, int w, int h) const
{
    return m_okno->tw(x, y, w, h);
}

QLabel* Formular::stitek(QWidget* stranka, const char* text, int x, int y, int w) const
{
    auto* l = new QLabel(QString::fromUtf8(text), stranka);
    l->setFont(m_tucne);
    l->setGeometry(tw(x, y, w, 255));
    return l;
}

void Formular::umisti(QWidget* stranka, const char* text, QWidget* ovladac, int y, int h, int sirka, int x) const
{
    if (text)
        stitek(stranka, text, 120, y);
    ovladac->setParent(stranka);
    ovladac->setGeometry(tw(x, y, sirka, h));
}

VyberovePole* Formular::vyber(const char* jmeno) const
{
    return pojmenuj(new VyberovePole, jmeno);
}

ViceradkovePole* Formular::vice(const char* jmeno, int limit) const
{
    return pojmenuj(new ViceradkovePole(limit), jmeno);
}

QLineEdit* Formular::radkovy(const char* jmeno) const
{
    return pojmenuj(new QLineEdit, jmeno);
}

QPushButton* Formular::knoflik(QWidget* stranka, const char* jmeno, const char* text, int x, int y, int w, int h) const
{
    auto* b = tlacitko(stranka, jmeno, QString::fromUtf8(text));
    b->setGeometry(tw(x, y, w, h));
    return b;
}

DatovePole* Formular::datum(QWidget* stranka, const char* text, const char* jmeno, const char* tlacitko, int y,
                            const char* klic)
{
    auto* d = radek(stranka, text, pojmenuj(new DatovePole, jmeno), y, 285, 1215);
    auto* b = upravuje(knoflik(stranka, tlacitko, "...", 3360, y, 375, 285));
    QObject::connect(b, &QPushButton::clicked, m_okno,
                     [k = m_kalendar, d, klic] { k(d, QString::fromLatin1(klic)); });
    return d;
}
