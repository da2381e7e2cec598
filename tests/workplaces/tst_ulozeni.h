/*
 * Declares a Qt Test suite. QTest runs each private slot as a test function, and each _data slot
 * fills in the data rows for the slot with the same name minus that suffix.
 */
#pragma once

#include <QObject>

/* Q_OBJECT makes moc record these slots, and QTest finds and calls the tests through that record. */
class TestUlozeni : public QObject {
    Q_OBJECT
private slots:
    void odmitnutiNazvu_data();
    void odmitnutiNazvu();
    void novySPracovniky();
    void doplneniPredku();
    void prejmenovaniStredu_data();
    void prejmenovaniStredu();
    void prejmenovaniJenUzavrenych();
    void zmenaVelikostiPismen();
    void delkaCesty_data();
    void delkaCesty();
    void dlouhaCestaJinde();
    void vymazani_data();
    void vymazani();
    void nezdarZapisu_data();
    void nezdarZapisu();
    void nezarazenyKeepsParent();
    void odebraniPracovnika_data();
    void odebraniPracovnika();
};
