#include "ui/prompts.h"

#include "ui/okna.h"
#include "ui/presypaci.h"
#include "ui/qtprompts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {
Prompts* g_prompts = nullptr;
}

// A message or a file dialog gives the keyboard back to the child window that asked, however
// it was closed and whatever the window system activates as it goes (okna::Navrat).
Prompts::Volba Prompts::zprava(const QString& text, const QString& titulek, Ikona ikona, Tlacitka tlacitka)
{
    const okna::Navrat navrat;
    // A wait for the file's lock that a message follows is over.
    ZpravaPriCekani poCekani;
    return ukazZpravu({text, titulek.isNull() ? NAZEV_APLIKACE : titulek, ikona, tlacitka});
}

QString Prompts::ulozitSoubor(const SouborovyDialog& d)
{
    const okna::Navrat navrat;
    return zapamatuj(ukazUlozeni(sPoslednimNazvem(d)));
}

QString Prompts::otevritSoubor(const SouborovyDialog& d)
{
    const okna::Navrat navrat;
    return zapamatuj(ukazOtevreni(sPoslednimNazvem(d)));
}

// The last name is offered only where its folder is still there: a stick that was taken out
// leaves the dialog where the command starts it.
Prompts::SouborovyDialog Prompts::sPoslednimNazvem(SouborovyDialog d) const
{
    if (d.posledniNazev && !m_posledniSoubor.isEmpty() && QFileInfo(m_posledniSoubor).absoluteDir().exists())
        d.slozka = m_posledniSoubor;
    return d;
}

// A cancelled dialog keeps the name it had.
QString Prompts::zapamatuj(const QString& soubor)
{
    if (!soubor.isEmpty())
        m_posledniSoubor = soubor;
    return soubor;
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

void QtPrompts::sestav(QMessageBox& box, const Zprava& z)
{
    box.setWindowTitle(z.titulek);
    box.setText(z.text);
    switch (z.ikona) {
    case Ikona::Zadna: box.setIcon(QMessageBox::NoIcon); break;
    case Ikona::Informace: box.setIcon(QMessageBox::Information); break;
    case Ikona::Otaznik: box.setIcon(QMessageBox::Question); break;
    case Ikona::Vykricnik: box.setIcon(QMessageBox::Warning); break;
    case Ikona::Kriticka: box.setIcon(QMessageBox::Critical); break;
    }
    // The first button (OK, "Ano") is the default: Enter presses it whatever order the
    // desktop lays the buttons out in.
    QPushButton* vychozi = nullptr;
    switch (z.tlacitka) {
    case Tlacitka::Ok:
        vychozi = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        break;
    case Tlacitka::OkZrusit:
        vychozi = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("Storno"), QMessageBox::RejectRole);
        break;
    case Tlacitka::AnoNe:
        vychozi = box.addButton(QStringLiteral("&Ano"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("&Ne"), QMessageBox::NoRole);
        break;
    case Tlacitka::AnoNeZrusit:
        vychozi = box.addButton(QStringLiteral("&Ano"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("&Ne"), QMessageBox::NoRole);
        box.addButton(QStringLiteral("Storno"), QMessageBox::RejectRole);
        break;
    case Tlacitka::OkNapoveda:
        vychozi = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("Nápověda"), QMessageBox::HelpRole);
        break;
    }
    box.setDefaultButton(vychozi);
}

Prompts::Volba QtPrompts::odpoved(const QMessageBox& box, const Zprava& z)
{
    if (QAbstractButton* stisknuto = box.clickedButton()) {
        switch (box.buttonRole(stisknuto)) {
        case QMessageBox::YesRole: return Volba::Ano;
        case QMessageBox::NoRole: return Volba::Ne;
        case QMessageBox::AcceptRole: return Volba::Ok;
        case QMessageBox::HelpRole: return Volba::Napoveda;
        default: return Volba::Zrusit;
        }
    }
    return bezTlacitka(z);
}

// A box closed by its window button answers with its "cancel", else its only (or "no") choice.
Prompts::Volba QtPrompts::bezTlacitka(const Zprava& z)
{
    switch (z.tlacitka) {
    case Tlacitka::Ok:
    case Tlacitka::OkNapoveda: return Volba::Ok;
    case Tlacitka::AnoNe: return Volba::Ne;
    case Tlacitka::OkZrusit:
    case Tlacitka::AnoNeZrusit: return Volba::Zrusit;
    }
    return Volba::Zrusit;
}

// Message boxes and dialogs run on the heap (Modalni; Qt's own static file dialogs of this
// version run theirs on the stack): the window they belong to (the active one, maybe a dialog
// of a child window) may be deleted while they run, and deletes them with it. A box deleted so
// answers as one closed by its window button, a file dialog as one cancelled.
Prompts::Volba QtPrompts::ukazZpravu(const Zprava& z)
{
    Modalni<QMessageBox> box(QApplication::activeWindow());
    sestav(*box, z);
    if (!box.ukaz(*this))
        return bezTlacitka(z);
    return odpoved(*box, z);
}

QString QtPrompts::ukazUlozeni(const SouborovyDialog& d)
{
    Modalni<QFileDialog> dialog(QApplication::activeWindow(), d.titulek, d.slozka, d.filtr);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return vybrany(dialog, *this);
}

void QtPrompts::sestavOtevreni(QFileDialog& dialog, const SouborovyDialog& d)
{
    dialog.setWindowTitle(d.titulek);
    // A proposed file opens its folder with its name in the name box.
    const QFileInfo start(d.slozka);
    if (d.slozka.isEmpty() || start.isDir()) {
        dialog.setDirectory(d.slozka);
    } else {
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    }
    dialog.setNameFilter(d.filtr);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
}

QString QtPrompts::ukazOtevreni(const SouborovyDialog& d)
{
    Modalni<QFileDialog> dialog(QApplication::activeWindow());
    sestavOtevreni(*dialog, d);
    return vybrany(dialog, *this);
}

QString QtPrompts::vybratSlozku(const QString& titulek, const QString& slozka)
{
    Modalni<QFileDialog> dialog(QApplication::activeWindow(), titulek, slozka);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    return vybrany(dialog, *this);
}

// Runs a file dialog; the file it returns: "" when it was cancelled or went with its window.
QString QtPrompts::vybrany(Modalni<QFileDialog>& dialog, Prompts& p)
{
    if (dialog.ukaz(p) != QDialog::Accepted)
        return QString();
    return dialog->selectedFiles().value(0);
}

int QtPrompts::modalne(QDialog& dialog)
{
    return dialog.exec();
}

QAction* QtPrompts::popup(QMenu& menu, const QPoint& kde)
{
    return menu.exec(kde);
}
