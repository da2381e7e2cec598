#pragma once

#include <QObject>

// Sideways scrolling of the program's grids: by pixels, following the current cell when a
// key moves it, and never after a click or a move by the program.
class TestMrizka : public QObject {
    Q_OBJECT
private slots:
    void klavesy_data();
    void klavesy();
    void mys_data();
    void mys();
    void program();
    void poBodech();
};
