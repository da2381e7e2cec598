#pragma once

#include <QObject>

// A database file shared by the members of a group, each working as a user of their own: a
// crash of one member leaves a journal that the others replay and end, or, where they cannot
// read and write it, a refusal that says so and ends with the journal; what another member puts
// in the journal's place is never used.
class TestSdileni : public QObject {
    Q_OBJECT
private slots:
    void denikClenaSkupiny_data();
    void denikClenaSkupiny();
    void lepkavaSlozka_data();
    void lepkavaSlozka();
    void ciziVeSlozce_data();
    void ciziVeSlozce();
    void zbytekBezZmen_data();
    void zbytekBezZmen();
    void horkyDenikSDalsimJmenem_data();
    void horkyDenikSDalsimJmenem();
    void databazeNaMisteDeniku();
    void vedleDatabazeClena_data();
    void vedleDatabazeClena();
    void vlastniDenikNeodstranen();
    void zabitiPredPravyDeniku();
    void zabitiMeziJmeny_data();
    void zabitiMeziJmeny();
    void opustenyDocasnyClena_data();
    void opustenyDocasnyClena();
    void denikRootaClenovi();
    void odkazBehemRelace_data();
    void odkazBehemRelace();
    void nahrazeniSouboruClena_data();
    void nahrazeniSouboruClena();
    void zbytekUCile_data();
    void zbytekUCile();
    void denikMimoSkupinu_data();
    void denikMimoSkupinu();
    void vecNaMisteZnacky_data();
    void vecNaMisteZnacky();
    void denikUSouboruKeCteni_data();
    void denikUSouboruKeCteni();
    void denikMimoSlozku_data();
    void denikMimoSlozku();
    void vlastnikNahrazeneho_data();
    void vlastnikNahrazeneho();
    void znackaUCile_data();
    void znackaUCile();
    void prekazkaCilePrvni_data();
    void prekazkaCilePrvni();
    void prekazkyCileNaraz_data();
    void prekazkyCileNaraz();
    void necitelnaZnacka_data();
    void necitelnaZnacka();
    void denikBezSouboru();
    void denikNelzeOdstranit_data();
    void denikNelzeOdstranit();
    void znackuNelzeVratit();
    void zbytekBehemNahrazeni();
    void opustenyDocasnyNahrady_data();
    void opustenyDocasnyNahrady();
};
