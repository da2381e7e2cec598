#pragma once

#include <QObject>

// The documents folder's window beside a volume whose server has stopped answering.
class TestZaseknutySvazek : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void oknoSeOtevre_data();
    void oknoSeOtevre();
    void zvolenaSlozkaPakNeodpovida();
};
