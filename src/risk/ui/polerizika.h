#pragma once

#include "risk/riziko.h"

#include <variant>
#include <vector>

class DatovePole;
class QCheckBox;
class QLineEdit;
class QWidget;
class ViceradkovePole;
class VyberovePole;

// The controls that show the fields of the risk window: how each shows, gives back and
// refuses a field's text, how long a text it takes, and where the user is sent when the
// save refuses the field.
namespace riziko {

// A control that shows one field: a one-line box, a date box (its text with the mask), a
// choice box, a multi-line box, or a tick box ("1" ticked, "0" not).
using OvladacPole = std::variant<QLineEdit*, DatovePole*, VyberovePole*, ViceradkovePole*, QCheckBox*>;

// How a control refuses changes in a window that must not change the risk: read-only (a
// choice box locked), so its text can still be selected and scrolled; or disabled.
enum class Zamek { JenCteni, Vypnuto };

struct VazbaPole {
    Pole pole;
    OvladacPole ovladac;
    Zamek zamek;
    // Where the user gives the field when it is missing, if not in its control (the
    // workplace is picked by a button); nullptr: the control.
    QWidget* zadani = nullptr;
};

// The control of a field; nullptr for a field that no control shows.
QWidget* ovladac(const std::vector<VazbaPole>& vazby, Pole p);
// The control that takes the focus when the save refuses the field: where it is given
// when it is `chybi` (missing), else its control; nullptr for a field no control shows.
QWidget* kOprave(const std::vector<VazbaPole>& vazby, Pole p, bool chybi);
// Gives every box the user types into the length of its field's column. A box the
// window fills itself (read-only when this runs) takes any text it is given.
void omez(const std::vector<VazbaPole>& vazby);

// Fills the controls from `r`, row by row in the order given.
void ukaz(const std::vector<VazbaPole>& vazby, const Riziko& r);
// Writes the texts of the controls into the fields of `r`.
void precti(const std::vector<VazbaPole>& vazby, Riziko& r);
// Locks every control.
void zamkni(const std::vector<VazbaPole>& vazby);

} // namespace riziko
