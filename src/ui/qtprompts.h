#pragma once

#include "ui/prompts.h"

class QFileDialog;
class QMessageBox;

// The Prompts of the running program: QMessageBox, QFileDialog, QDialog::exec.
class QtPrompts : public Prompts {
public:
    // Makes `box` the message box of `z`, not yet shown.
    static void sestav(QMessageBox& box, const Zprava& z);
    // The answer of a box made by sestav() once it has closed.
    static Volba odpoved(const QMessageBox& box, const Zprava& z);
    // Makes `dialog` the open dialog of `d`, not yet shown. It takes whatever name is typed,
    // whether a file of that name exists or not: the caller completes the name and tests the
    // file itself. It is Qt's own dialog, not the desktop's, whose open dialogs take only a
    // file that exists.
    static void sestavOtevreni(QFileDialog& dialog, const SouborovyDialog& d);

    QString vybratSlozku(const QString& titulek, const QString& slozka) override;
    QAction* popup(QMenu& menu, const QPoint& kde) override;

protected:
    int modalne(QDialog& dialog) override;
    Volba ukazZpravu(const Zprava& z) override;
    QString ukazUlozeni(const SouborovyDialog& d) override;
    QString ukazOtevreni(const SouborovyDialog& d) override;

private:
    static Volba bezTlacitka(const Zprava& z);
    static QString vybrany(Modalni<QFileDialog>& dialog, Prompts& p);
};
