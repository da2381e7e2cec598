#include "frame/sluzby.h"

#include "kalvem1.h"

namespace sluzby {

std::function<void()> NastavPrava = [] {};
std::function<void()> NactiAlgoritmus = [] { modul().AktivniAlgoritmus = QString(); };
std::function<void()> Konverze01;
std::function<void()> Konverze02;
std::function<void()> Konverze03;

} // namespace sluzby
