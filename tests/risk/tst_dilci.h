#pragma once

#include <QObject>

// The sub-task overview: the order of all sub-tasks and the owning risk on the store side;
// the window's fill, header clicks, reselection, popup and size rules.
class TestDilci : public QObject {
    Q_OBJECT
private slots:
    void poradi_data();
    void poradi();
    void rizikoUkolu_data();
    void rizikoUkolu();
    void idRizikaZpet();

    void prazdnaTabulka();
    void prvniOtevreniAVyber();
    void klikyNaHlavicku();
    void zapamatovanyKlic();
    void znovuotevreni();
    void detail();
    void dlouheTextyOdZacatku();
    void chybaCteni();
    void velikost();
    void posunDoStran_data();
    void posunDoStran();
};
