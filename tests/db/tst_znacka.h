#pragma once

#include <QObject>

// What a crash leaves beside a file, and the mark of a refused file, where a file is
// replaced, restored, written by a session opened before, or opened while another copy
// begins to write.
class TestZnacka : public QObject {
    Q_OBJECT
private slots:
    void nahrazeniBezCizihoDeniku_data();
    void nahrazeniBezCizihoDeniku();
    void logJinehoProgramu_data();
    void logJinehoProgramu();
    void nahrazeniPreruseno_data();
    void nahrazeniPreruseno();
    void otevrenaRelaceNezapisuje_data();
    void otevrenaRelaceNezapisuje();
    void znackaNahrazenaCela();
    void znackaZmenenaPredVymenou_data();
    void znackaZmenenaPredVymenou();
    void denikJineKopieBezKontroly();
    void obnovaPriDeniku_data();
    void obnovaPriDeniku();
    void cizostNaMisteZnacky_data();
    void cizostNaMisteZnacky();
    void odmitnutiBezZnacky_data();
    void odmitnutiBezZnacky();
    void superDenikBezZnacky();
    void nahrazeniBezZnacky_data();
    void nahrazeniBezZnacky();
    void znackaZmizelehoSouboru();
    void kopieNaOdkaz();
    void znackaOdstranenaBehemCteni_data();
    void znackaOdstranenaBehemCteni();
    void kontrolaPresOdkaz();
    void znackaSkupinySouboru_data();
    void znackaSkupinySouboru();
    void chybaCteniZnacky();
    void jmenoBezMistaProZnacku();
};
