#pragma once

#include <QObject>

// The protective-equipment wizard: its pages, the workplace tree, the worker lists and
// the export it starts.
class TestOknoOopp : public QObject {
    Q_OBJECT
private slots:
    void cestaPracovniku();
    void pracovniciKlavesami();
    void cestaSystemu();
    void dlouhySeznamSystemu();
    void zrusenyDialogAChybaDatabaze();
    void zruseniBehemExportu();
    void plnyDisk();
    void existujiciSoubor_data();
    void existujiciSoubor();
    void otevrenaDatabazeNeniCilem();
    void cilPridruzeny();
    void vyberVseANavrat();
    void prepinaniMysi();
    void prohlizeni_data();
    void prohlizeni();
};
