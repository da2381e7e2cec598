#pragma once

#include <QObject>

// Change of the logged-in user's password.
class TestZmenaHesla : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void zmena_data();
    void zmena();
    void radekZmizel();
    void okno_data();
    void okno();
    void druhaZmenaChceNoveHeslo();
};
