#pragma once

#include <QObject>

// The commands of the conversion menu: the session's database, the logged-in user and the
// report of what stopped a conversion.
class TestPrikazyKonverze : public QObject {
    Q_OBJECT
private slots:
    void prevod();
    void zpravy_data();
    void zpravy();
    void bezDatabaze();
    void polozkaNabidky();
};
