#include "ui/prompts.h"

#include "ui/presypaci.h"
#include "ui/qtprompts.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {
Prompts* g_prompts = nullptr;
}

Prompts::Volba Prompts::zprava(const QString& text, const QString& titulek, Ikona ikona, Tlacitka tlacitka)
{
    // A wait for the file's lock that a message follows is over.
    ZpravaPriCekani poCekani;
    return ukazZpravu({text, titulek.isNull() ? NAZEV_APLIKACE : titulek, ikona, tlacitka});
}

Prompts& Prompts::aktualni()
{
    static QtPrompts qt;
    return g_prompts ? *g_prompts : qt;
}

Prompts* Prompts::nastav(Prompts* prompts)
{
    return std::exchange(g_prompts, prompts);
}

// ---------------------------------------------------------------- QtPrompts

Prompts::Volba QtPrompts::ukazZpravu(const Zprava& z)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(z.titulek);
    box.setText(z.text);
    switch (z.ikona) {
    case Ikona::Zadna: box.setIcon(QMessageBox::NoIcon); break;
    case Ikona::Informace: box.setIcon(QMessageBox::Information); break;
    case Ikona::Otaznik: box.setIcon(QMessageBox::Question); break;
    case Ikona::Vykricnik: box.setIcon(QMessageBox::Warning); break;
    case Ikona::Kriticka: box.setIcon(QMessageBox::Critical); break;
    }
    QAbstractButton* ok = nullptr;
    QAbstractButton* zrusit = nullptr;
    QAbstractButton* ano = nullptr;
    QAbstractButton* ne = nullptr;
    QAbstractButton* napoveda = nullptr;
    switch (z.tlacitka) {
    case Tlacitka::Ok:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        break;
    case Tlacitka::OkZrusit:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        zrusit = box.addButton(QStringLiteral("Storno"), QMessageBox::RejectRole);
        break;
    case Tlacitka::AnoNe:
        ano = box.addButton(QStringLiteral("&Ano"), QMessageBox::YesRole);
        ne = box.addButton(QStringLiteral("&Ne"), QMessageBox::NoRole);
        break;
    case Tlacitka::AnoNeZrusit:
        ano = box.addButton(QStringLiteral("&Ano"), QMessageBox::YesRole);
        ne = box.addButton(QStringLiteral("&Ne"), QMessageBox::NoRole);
        zrusit = box.addButton(QStringLiteral("Storno"), QMessageBox::RejectRole);
        break;
    case Tlacitka::OkNapoveda:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        napoveda = box.addButton(QStringLiteral("Nápověda"), QMessageBox::HelpRole);
        break;
    }
    box.exec();
    QAbstractButton* stisknuto = box.clickedButton();
    if (stisknuto && stisknuto == ano)
        return Volba::Ano;
    if (stisknuto && stisknuto == ne)
        return Volba::Ne;
    if (stisknuto && stisknuto == ok)
        return Volba::Ok;
    if (stisknuto && stisknuto == napoveda)
        return Volba::Napoveda;
    if (zrusit)
        return Volba::Zrusit;
    // A box closed by its window button answers with its only (or "no") choice.
    return z.tlacitka == Tlacitka::Ok || z.tlacitka == Tlacitka::OkNapoveda ? Volba::Ok : Volba::Ne;
}

QString QtPrompts::ulozitSoubor(const SouborovyDialog& d)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), d.titulek, d.slozka, d.filtr, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtPrompts::otevritSoubor(const SouborovyDialog& d)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), d.titulek, d.slozka, d.filtr);
}

QString QtPrompts::vybratSlozku(const QString& titulek, const QString& slozka)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titulek, slozka);
}

int QtPrompts::modalne(QDialog& dialog)
{
    return dialog.exec();
}

QAction* QtPrompts::popup(QMenu& menu, const QPoint& kde)
{
    return menu.exec(kde);
}
