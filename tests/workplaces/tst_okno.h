#pragma once

#include <QObject>

class TestOknoSystemu : public QObject {
    Q_OBJECT
private slots:
    void otevreni();
    void novy();
    void uprava();
    void vymazani();
    void neulozeneZmeny();
    void klavesaStisknutaJinde_data();
    void klavesaStisknutaJinde();
    void klavesyZNiceho_data();
    void klavesyZNiceho();
    void novyBezVyberu();
    void enterZMenu();
    void hlidaniDelkyCesty_data();
    void hlidaniDelkyCesty();
    void nezarazene();
    void pravoOdebrano();
    void poskozenaDatabaze();
    void databazeZavrena();
};

class TestOknoPracovniku : public QObject {
    Q_OBJECT
private slots:
    void presuny();
    void novySystemAStorno();
};
