#pragma once

#include <QObject>

// A new or copied database takes the place of an existing file: only of a regular file
// that is not write protected and that no copy of the program has open; a read-only
// source can be copied; temporary files of interrupted runs are cleared away.
class TestNahrazeni : public QObject {
    Q_OBJECT
private slots:
    void cilOdmitnut_data();
    void cilOdmitnut();
    void cilPridruzeny_data();
    void cilPridruzeny();
    void ciziVedleCile_data();
    void ciziVedleCile();
    void ciziVedleBehemNahrady();
    void odmitnutiBezZapisu_data();
    void odmitnutiBezZapisu();
    void zdrojVRezimuWal_data();
    void zdrojVRezimuWal();
    void bezVlastniku_data();
    void bezVlastniku();
    void kopieZdrojeJenProCteni();
    void kopiePresMezSouboru_data();
    void kopiePresMezSouboru();
    void jmenoDocasneho_data();
    void jmenoDocasneho();
    void mezJmena_data();
    void mezJmena();
    void dlouheJmeno_data();
    void dlouheJmeno();
    void opusteneDocasneSoubory_data();
    void opusteneDocasneSoubory();
    void opusteneDocasneMimoUtf8_data();
    void opusteneDocasneMimoUtf8();
    void jmenoMimoUtf8_data();
    void jmenoMimoUtf8();
    void synchronizaceSelze_data();
    void synchronizaceSelze();
    void synchronizovanoPredPrejmenovanim_data();
    void synchronizovanoPredPrejmenovanim();
    void slozkaBezCteni_data();
    void slozkaBezCteni();
    void nezapsano_data();
    void nezapsano();
    void prekazkaNeznamehoDruhu();
    void nezdarZdroje_data();
    void nezdarZdroje();
};
