#include "catalogues/ui/promennerodiny.h"

PromenneRodiny promenneRodiny(ciselniky::Druh druh)
{
    using ciselniky::Druh;
    using S = StavCiselniku;
    switch (druh) {
    case Druh::Pracovnici:
        return {&S::RezimPracovnik, &S::RadekPracovnik, &S::AktivniPracovnik};
    case Druh::Kategorie:
        return {&S::RezimKategorie, &S::RadekKategorie, &S::AktivniKategorie};
    case Druh::DruhNebezpeci:
        return {&S::RezimDruh, &S::RadekDruh, &S::AktivniDruh};
    case Druh::Poskozeni:
        return {&S::RezimPoskozeni, &S::RadekPoskozeni, &S::AktivniPoskozeni};
    case Druh::Oop:
        return {&S::RezimOop, &S::RadekOop, &S::AktivniOop};
    case Druh::TypPredpisu:
        break;
    }
    return {&S::RezimTyp, &S::RadekTyp, &S::AktivniTyp};
}
