#pragma once

#include <QObject>

// A database file shared by the members of a group, each working as a user of their own: a
// crash of one member leaves a journal that the others replay, or, where they cannot read or
// remove it, a refusal that says so and ends with the journal.
class TestSdileni : public QObject {
    Q_OBJECT
private slots:
    void denikClenaSkupiny_data();
    void denikClenaSkupiny();
    void neodstranitelnyDenik();
    void vlastniDenikNeodstranen();
};
