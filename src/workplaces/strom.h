#pragma once

#include "workplaces/cesta.h"

#include <QString>
#include <QStringList>

#include <vector>

// The tree of workplaces as the tree window shows it, built from the rows of `systemy`.
namespace pracoviste {

// The caption of the node under which the systems that cannot be attached are filed.
// It is no system: a real system of the same name is a node of its own.
QString nazevNezarazenych();

struct UzelStromu {
    QString system;
    int rodic = -1; // index of the parent node in `umistene`; -1 for a root
};

struct Strom {
    // Roots in table order, then the systems attached pass by pass: a system is attached
    // in the pass after the one that attached its parent, siblings in table order.
    std::vector<UzelStromu> umistene;
    // Systems whose chain of parents does not reach a root (a parent without a row, a
    // system that is its own parent, a cycle), in table order.
    QStringList nezarazene;

    // What the parent box offers after a build: every placed system, in placing order.
    QStringList nadrazene() const;
};

// Parents are matched exactly (letter case counts).
Strom sestavStrom(const std::vector<RadekSystemu>& radky);

// The system and everything below it, from the rows (parents matched exactly), the
// system first. A cycle ends the walk.
QStringList systemSPotomky(const std::vector<RadekSystemu>& radky, const QString& system);

// The ancestors of a system in `systemy`, parent first, root last. Only systems that
// have a row count; the walk ends at a parent without a row or at a cycle.
QStringList predci(const std::vector<RadekSystemu>& radky, const QString& system);

} // namespace pracoviste
