/*
 * Declares a Qt Test class. QtTest runs each private slot as one test function, in the order they
 * are declared. A slot with a twin ending in _data gets its rows from that twin, and runs once for
 * each row.
 */
#pragma once

#include <QObject>

// The export wizard and the progress window, driven as a user drives them.
class TestOknaExportu : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls each _data slot before its namesake, so the columns and rows it adds are ready
    // when the test slot reads them with QFETCH.
    void stranky_data();
    void stranky();
    void zpetZavira();
    void napovedaNaF1();
    void vybratVse();
    void aktivaceVraciStranu1();
    void exportFormatovany();
    void prepsaniOdmitnuto();
    void chranenyCil_data();
    void chranenyCil();
    void cilPridruzeny_data();
    void cilPridruzeny();
    void cilPouzivany_data();
    void cilPouzivany();
    void cilOtevrenBehemZapisu();
    void dialogZrusen();
    void zruseniBehemExportu();
    void navratPoExportu_data();
    void navratPoExportu();
    void dokonceniVOkne_data();
    void dokonceniVOkne();
    void dopustBehemKroku_data();
    void dopustBehemKroku();
    void prubehovyOkno();
    void chybaDatabaze();
    void nezdarUlozeni();
    void chybaProgramu();
    void plnyDisk();
    void plnyDiskBehemExportu();
    void nevejdeSeNaList();
    void dlouhaSlozka_data();
    void dlouhaSlozka();
    void pravoOdebraneBehemPrace_data();
    void pravoOdebraneBehemPrace();
};
