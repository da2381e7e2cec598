#pragma once

#include <QObject>

class TestCesta : public QObject {
    Q_OBJECT
private slots:
    void sestaveni_data();
    void sestaveni();
    void delka_data();
    void delka();
    void aktualizaceJenOtevrenychRizik();
    void zapisJenOdlisnych_data();
    void zapisJenOdlisnych();
    void prvniPrilisDlouha();
};
