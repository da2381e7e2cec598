#pragma once

#include <QObject>

// Transactions nest: store functions that each open their own compose into one command
// that writes all or nothing.
class TestTransakce : public QObject {
    Q_OBJECT
private slots:
    void vnorene_data();
    void vnorene();
    void chybaUvnitr();
    void vnejsiZamykaHned();
    void vyhradnyZacatek_data();
    void vyhradnyZacatek();
    void nezdarZapisu_data();
    void nezdarZapisu();
    void odpojenySvazek_data();
    void odpojenySvazek();
};
