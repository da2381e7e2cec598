#pragma once

#include <QObject>

// Reading a finished workbook file back: which files count as whole.
class TestCelistvost : public QObject {
    Q_OBJECT
private slots:
    void soubory_data();
    void soubory();
};
