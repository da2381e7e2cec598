/*
 * Defines the service hooks: the conversion commands start empty, the others as calls that do
 * nothing.
 */
#include "frame/sluzby.h"

namespace sluzby {

std::function<void(QWidget*)> NastavPrava = [](QWidget*) {};
std::function<void()> PriStartu = [] {};
std::function<void()> NactiAlgoritmus = [] {};
std::function<void()> Konverze01;
std::function<void()> Konverze02;
std::function<void()> Konverze03;

} // namespace sluzby
