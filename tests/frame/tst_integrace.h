#pragma once

#include <QObject>

// The program as a new user meets it: the administrator makes a group with chosen rights
// and a user in it; that user logs in and sees exactly the menus the rights allow, and a
// catalogue opens from its menu.
class TestIntegrace : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void novaSkupinaAUzivatel();
};
