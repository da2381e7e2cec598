#pragma once

#include "risk/riziko.h"

#include <variant>
#include <vector>

class DatovePole;
class QCheckBox;
class QLineEdit;
class ViceradkovePole;
class VyberovePole;

// The controls that show the fields of the risk window, and how each shows, gives back and
// refuses a field's text.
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
};

// Fills the controls from `r`, row by row in the order given.
void ukaz(const std::vector<VazbaPole>& vazby, const Riziko& r);
// Writes the texts of the controls into the fields of `r`.
void precti(const std::vector<VazbaPole>& vazby, Riziko& r);
// Locks every control.
void zamkni(const std::vector<VazbaPole>& vazby);

} // namespace riziko
