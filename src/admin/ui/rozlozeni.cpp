/*
 * Layout helpers for the administration windows; each one installs a new top-level layout on okno,
 * so it is called once per window, after its widgets exist.
 */
#include "admin/ui/rozlozeni.h"

#include "ui/ovladace.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void rozlozSTlacitky(QWidget* okno, QWidget* ramec, std::initializer_list<QPushButton*> nahore,
                     std::initializer_list<QPushButton*> dole)
{
    auto* tlacitka = new QVBoxLayout;
    for (QPushButton* b : nahore)
        tlacitka->addWidget(b);
    // The stretch between the two groups pushes the `dole` buttons to the bottom of the column;
    // with `dole` empty, the `nahore` buttons simply stay at the top.
    tlacitka->addStretch();
    for (QPushButton* b : dole)
        tlacitka->addWidget(b);
    auto* hlavni = new QHBoxLayout(okno);
    // Stretch factor 1 gives the frame all the spare width; the button column keeps its natural
    // width.
    hlavni->addWidget(ramec, 1);
    hlavni->addLayout(tlacitka);
}

void rozlozSTlacitkyDole(QWidget* okno, QWidget* ramec, std::initializer_list<QPushButton*> tlacitka)
{
    auto* rada = new QHBoxLayout;
    // The leading stretch pushes the row of buttons to the right edge.
    rada->addStretch();
    for (QPushButton* b : tlacitka)
        rada->addWidget(b);
    auto* hlavni = new QVBoxLayout(okno);
    hlavni->addWidget(ramec, 1);
    hlavni->addLayout(rada);
}

QGroupBox* ramecSeSeznamem(QWidget* okno, const char* jmenoRamce, const QString& titulek, const char* jmenoSeznamu,
                           QListWidget*& seznam)
{
    auto* ramec = pojmenuj(new QGroupBox(titulek, okno), jmenoRamce);
    seznam = pojmenuj(new QListWidget(ramec), jmenoSeznamu);
    (new QVBoxLayout(ramec))->addWidget(seznam);
    return ramec;
}
