#pragma once

#include <QObject>

// The users list and the new-user dialog.
class TestUzivatele : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void overOdebrani_data();
    void overOdebrani();
    void odebrani_data();
    void odebrani();
    void klavesyVSeznamu_data();
    void klavesyVSeznamu();
    void odebraniJmenaSeZavorkou();
    void pridaniStejnehoJmena();
    void pridaniUlozi();
    void pridaniPrazdnehoHesla();
    void skupinuNelzeNapsat();
    void aktivaceVOblasti();
    void cteniNaZamceneDatabazi_data();
    void cteniNaZamceneDatabazi();
};
