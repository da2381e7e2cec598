#pragma once

#include "db/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

// The module state every window shares: windows pass values to each other through it.
// One instance lives for the whole run (modul()); `Main` resets the values it owns.
struct Kalvem1 {
    // Application frame and database creation
    std::unique_ptr<kdb::Database> dbHlavni; // the open database; replaced by every login
    QString PrihlasenyUzivatel;
    QString HesloUzivatele; // the typed password of the session; held in memory only
    bool Prihlasen = false;
    bool PrihlaseniZruseno = false;
    bool PrihlaseniNabidnuto = false;
    QString CestaDatabaze;
    QString CestaDokumentu;
    int HraniceVyznamnosti = 0;
    bool PravaNoveSkupiny = false;
    bool PravoTisk = false;

    // Edit windows: mode words ("novy", "upravit", "vymazat", "zobrazit", "kopie", "zobrazitdu"),
    // rows recorded by "Vymazat", header-click flags of the lists.
    QString RezimPracovnik, RezimKategorie, RezimDruh, RezimPoskozeni, RezimOop, RezimTyp;
    QString RezimZavaznost, RezimPravdepodobnost, RezimFrekvence, RezimUroven, RezimPredpis;
    QString RezimRiziko, RezimUkol;
    int RadekPracovnik = 0, RadekKategorie = 0, RadekDruh = 0, RadekPoskozeni = 0, RadekOop = 0, RadekTyp = 0;
    int RadekZavaznost = 0, RadekPravdepodobnost = 0, RadekFrekvence = 0, RadekUroven = 0, RadekPredpis = 0;
    int RadekRiziko = 0, RadekUkol = 0;
    bool KlikNaHlavickuPracovnik = false, KlikNaHlavickuKategorie = false, KlikNaHlavickuDruh = false;
    bool KlikNaHlavickuPoskozeni = false, KlikNaHlavickuOop = false, KlikNaHlavickuTyp = false;
    bool KlikNaHlavickuZavaznost = false, KlikNaHlavickuPravdepodobnost = false, KlikNaHlavickuFrekvence = false;
    bool KlikNaHlavickuUroven = false, KlikNaHlavickuPredpis = false, KlikNaHlavickuRiziko = false;
    bool KlikNaHlavickuUkol = false, KlikNaHlavickuDU = false;

    // Keys the catalogue lists reselect; they outlive the list windows.
    QString AktivniPracovnik, AktivniKategorie, AktivniDruh, AktivniPoskozeni, AktivniOop, AktivniTyp;
    QString AktivniZavaznost, AktivniPravdepodobnost, AktivniFrekvence, AktivniUroven, AktivniPredpis;

    // Workplaces
    QString SestavenaCesta, CestaSystem, CestaNadrazeny;
    QString RezimSystem;
    QString PuvodniSystem, PuvodniNadrazeny, PuvodniPracovnici;
    bool ZmenaNadrazenehoUzivatelem = false;

    // Regulations
    QString VybranySoubor;

    // Evaluation
    bool ChybaAlgoritmu = false;
    QString AktivniAlgoritmus;

    // Risk record
    QString CilKalendare;
    QDate DatumKalendare;
    bool PlneniPracovnik = false, PlneniKategorie = false, PlneniDruh = false, PlneniPoskozeni = false;
    bool PlneniZavaznost = false, PlneniPravdepodobnost = false, PlneniFrekvence = false;
    QString CilOOPP;
    qint64 IdPozadavku = 0;

    // Risk register
    QString VybraneId;
    QString SloupcePrehledu;
    QStringList NazvySloupcu;
    int PocetSloupcu = 0, PocetFiltr = 0, PocetCelkem = 0, PocetFiltrStav = 0;
    QString RaditPodle;
    bool RaditVzestupne = false;
    bool ZapamatovatSloupce = false;
    QString FiltrSql;
    QString FiltrPolozky;
    QVariantList FiltrHodnoty;
    bool PouzeNeuzavrena = false;
    bool PouzeUzavrena = false;
    bool VyberPoleUzivatelem = false;

    // Exports
    std::vector<qint64> ExportId; // the ids to export, in the register's order
    bool ExportZrusen = false;

    // The register's default condition: the open risks.
    static QString vychoziFiltr() { return QStringLiteral("(") + QString::fromLatin1(kdb::OTEVRENE_RIZIKO) + QStringLiteral(")"); }
};

// The one instance of the program.
Kalvem1& modul();
