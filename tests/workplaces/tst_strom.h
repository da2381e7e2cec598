#pragma once

#include <QObject>

class TestStrom : public QObject {
    Q_OBJECT
private slots:
    void sestaveni_data();
    void sestaveni();
    void potomciAPredci_data();
    void potomciAPredci();
    void nullJakoKoren();
};
