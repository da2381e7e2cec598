#pragma once

#include <QObject>

// A key's release reaches the handler of the control that got the key's press, once.
class TestUvolneniKlavesy : public QObject {
    Q_OBJECT
private slots:
    void uvolneni_data();
    void uvolneni();
};
