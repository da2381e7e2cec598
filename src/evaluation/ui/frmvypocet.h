#pragma once

#include "evaluation/algoritmy.h"
#include "ui/detskeokno.h"

#include <array>

struct Relace;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The formula window: five slots, each a formula text, a check button and an option that
// marks the active formula. The save stores all slots, recomputes every open risk with the
// new active formula, reloads it and closes the window.
class frmVypocet : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmVypocet(Relace& relace, QWidget* parent = nullptr);

    // Checks slot n (1 to 5) and reports the outcome.
    void cmdCheck_Click(int n);
    void cmdUlozit_Click();

    bool ChybaAlgoritmu = false; // the last check or save found a fault in a formula

private:
    // Shows the check's messages of slot n; false when it failed.
    bool KontrolaAlgoritmu(int n, const hodnoceni::Kontrola& k);
    void oznacSlot(int n);
    void zrusVyber();
    hodnoceni::Sloty sloty() const;

    std::array<QRadioButton*, hodnoceni::POCET_SLOTU> m_opt{};
    std::array<QLineEdit*, hodnoceni::POCET_SLOTU> m_txt{};
    std::array<QPushButton*, hodnoceni::POCET_SLOTU> m_check{};
    QButtonGroup* m_skupina;
    Relace& m_relace;
};
