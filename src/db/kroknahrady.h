#pragma once

#include <functional>

// The steps in which Nahrada::nahrad() (zamek.h) replaces a file, in their order, and whoever
// watches them: a test stops the program after one of them to see what each step leaves
// behind. Nothing in the program itself watches them.
namespace kdb::kroknahrady {

enum class Krok { Oznaceno, DenikOdstranen, Presunuto, Odznaceno };

// Called after each step; empty: nothing is called.
std::function<void(Krok)>& poKroku();

} // namespace kdb::kroknahrady
