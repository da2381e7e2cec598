#pragma once

#include <QObject>

// Saves whose rights check meets a database that can no longer be read: the failed-write
// message, nothing crashes, and the window keeps what the user typed.
class TestPoskozenaDatabaze : public QObject {
    Q_OBJECT
private slots:
    void ulozeni_data();
    void ulozeni();
    void seznamUkazeChybuCteni_data();
    void seznamUkazeChybuCteni();
};
