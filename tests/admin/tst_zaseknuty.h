#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>

// The documents folder's window beside a volume whose server has stopped answering.
class TestZaseknutySvazek : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void oknoSeOtevre_data();
    void oknoSeOtevre();
    void zvolenaSlozkaPakNeodpovida();
    void slozkaSeZastavenymSvazkem();

private:
    QTemporaryDir m_slozkaRizeni;
    QString m_rizeniFuse; // where the FUSE control file system is mounted; "" where it is not
};
