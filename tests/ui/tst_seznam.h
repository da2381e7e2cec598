#pragma once

#include <QObject>

// The shared list grid: which column a header press picks, and where the sort indicator
// stands, as a list's configuration decides.
class TestSeznam : public QObject {
    Q_OBJECT
private slots:
    void vyberSloupce_data();
    void vyberSloupce();
    void sipkaBezSlova_data();
    void sipkaBezSlova();
};
