#pragma once

#include <QObject>

// The layout of the source tree: store sides never include widgets, no area reaches into
// another area's windows, and the nodes depend on each other only as the table allows.
class TestArchitektura : public QObject {
    Q_OBJECT
private slots:
    void zavislosti_data();
    void zavislosti();
    void tabulka_data();
    void tabulka();
    void graf();
};
