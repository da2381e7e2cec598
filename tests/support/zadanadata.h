#pragma once

#include <QDate>
#include <QString>

#include <vector>

// The forms in which a user types a date, with the day each names; every window that takes a
// typed date (a date box, the register's filter) is tested over the same table.
namespace zadanadata {

struct Tvar {
    const char* nazev;   // the row's name
    const char* napsano; // the keys typed, as a text
    QDate datum;         // the day it names; invalid: refused
};

inline std::vector<Tvar> tvary()
{
    return {
        {"day and month without zeros", "1.2.2026", QDate(2026, 2, 1)},
        {"two digits each", "01.02.2026", QDate(2026, 2, 1)},
        {"blanks after the points", "1. 2. 2026", QDate(2026, 2, 1)},
        {"mixed", "1.02.2026", QDate(2026, 2, 1)},
        {"leap day", "29.2.2024", QDate(2024, 2, 29)},
        {"first year", "1.1.1000", QDate(1000, 1, 1)},
        // The year is the number its digits form: a two-digit year is no year of this era.
        {"two-digit year", "1.2.26", QDate()},
        {"year before 1000", "1.2.0999", QDate()},
        {"no such day", "29.2.2025", QDate()},
        {"month 13", "1.13.2026", QDate()},
        {"no year", "1.2.", QDate()},
    };
}

} // namespace zadanadata
