#pragma once

#include <QObject>

// The equipment rows of a risk as the window's buttons change them, what the chooser
// offers, and the regulations shown for a requirement.
class TestVybava : public QObject {
    Q_OBJECT
private slots:
    void zmeny_data();
    void zmeny();
    void bezPevnehoLimitu();
    void nabidka_data();
    void nabidka();
    void predpisy();
    void predpisyVelkehoId();
    void ulozeniJakZobrazeno();
};
