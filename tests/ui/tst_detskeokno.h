#pragma once

#include <QObject>

// The lifecycle every child window shares: frame, activation, closing, history.
class TestDetskeOkno : public QObject {
    Q_OBJECT
private slots:
    void zavreniZevnitrBereRamec_data();
    void zavreniZevnitrBereRamec();
    void opakovaneOtevreniNehromadiRamce();
    void aktivacePriZobrazeniANavratu();
    void poZavreniAktivniPredchozi();
    void klavesniceVPrvnimPoli_data();
    void klavesniceVPrvnimPoli();
    void navratVraciPosledniPole();
    void navratPoTabulatoru_data();
    void navratPoTabulatoru();
    void navratPoPrikazu_data();
    void navratPoPrikazu();
    void navratPoZprave_data();
    void navratPoZprave();
    void navratPoZpravachVNeaktivnimOkne();
    void ridiciZnaky_data();
    void ridiciZnaky();
    void vlozeniDoPoleOkna();
    void tabZViceradkovehoPole_data();
    void tabZViceradkovehoPole();
    void ceskeTextyQt();
};
