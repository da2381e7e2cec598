#pragma once

#include <QObject>

// Sideways scrolling of the program's grids: by pixels, following the current cell when a
// key moves it, and never after a click or a move by the program. Where a header press drags
// a width. The lists' grid makes the pressed cell current before it reports the press.
class TestMrizka : public QObject {
    Q_OBJECT
private slots:
    void klavesy_data();
    void klavesy();
    void mys_data();
    void mys();
    void program();
    void poBodech();
    void hranaSloupce_data();
    void hranaSloupce();
    void stiskDelaAktualni_data();
    void stiskDelaAktualni();
    void stiskHlavickyNeposouva();
};
