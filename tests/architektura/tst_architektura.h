#pragma once

#include <QObject>

// The layout of the source tree: store sides never include widgets, and no area reaches
// into another area's windows.
class TestArchitektura : public QObject {
    Q_OBJECT
private slots:
    void pravidla_data();
    void pravidla();
    void strom();
};
