#pragma once

#include "ui/prompts.h"

// The Prompts of the running program: QMessageBox, QFileDialog, QDialog::exec.
class QtPrompts : public Prompts {
public:
    QString ulozitSoubor(const SouborovyDialog& d) override;
    QString otevritSoubor(const SouborovyDialog& d) override;
    QString vybratSlozku(const QString& titulek, const QString& slozka) override;
    int modalne(QDialog& dialog) override;
    QAction* popup(QMenu& menu, const QPoint& kde) override;

protected:
    Volba ukazZpravu(const Zprava& z) override;
};
