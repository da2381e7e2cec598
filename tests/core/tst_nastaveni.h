#pragma once

#include <QObject>

// The settings file holds the database key: nobody but its owner may read it.
class TestNastaveni : public QObject {
    Q_OBJECT
private slots:
    void souborSKlicem_data();
    void souborSKlicem();
    void klicPriCteni_data();
    void klicPriCteni();
};
