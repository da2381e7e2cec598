#pragma once

#include <QObject>

// The header of the database file read from its volume at each read transaction: which file's
// pages are let go of, through which descriptor, and how much of the file.
class TestZahlavi : public QObject {
    Q_OBJECT
private slots:
    void deskriptor_data();
    void deskriptor();
    void kazdeCteni();
    void zahozeni_data();
    void zahozeni();
};
