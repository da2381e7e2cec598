#pragma once

#include <QObject>

// The store side of regulations: free ids, the list order and the record's save.
class TestPredpisy : public QObject {
    Q_OBJECT
private slots:
    void volneId_data();
    void volneId();
    void volneIdPlnyRozsah();
    void volneIdPojmenovane_data();
    void volneIdPojmenovane();
    void ulozeni_data();
    void ulozeni();
    void plnyRozsah();
    void seznam_data();
    void seznam();
    void dokument_data();
    void dokument();
    void souboryVeSlozce();
};
