#pragma once

#include <QObject>

// The look of every window: the program's font, row heights, window sizes, and that each
// window's controls show their whole texts, stay inside their parents and do not cover
// each other; that Tab and Shift+Tab leave each window's grids and lists; and that every
// window's choice boxes and lists start from their first entry, and the moving keys of its
// lists and grids put the cursor where they go.
class TestVzhled : public QObject {
    Q_OBJECT
private slots:
    void pismo();
    void radkyMrizek();
    void ikona();
    void okna_data();
    void okna();
    void tabZMrizek_data();
    void tabZMrizek();
    void prvniPolozka_data();
    void prvniPolozka();
    void posunutyPruvodce();
    void prubehPredDlouhouPraci();
    void popisyPrubehu_data();
    void popisyPrubehu();
};
