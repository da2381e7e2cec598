#pragma once

#include <QObject>

// The register's captions and the layout string.
class TestSloupce : public QObject {
    Q_OBJECT
private slots:
    void rozloz_data();
    void rozloz();
    void degenerovane_data();
    void degenerovane();
    void poleRazeni_data();
    void poleRazeni();
    void sipka_data();
    void sipka();
    void vychoziSirky();
};
