#pragma once

#include <QObject>

// The journal made, named, used and ended on the file systems users keep the file on: one with
// every call the program uses, one without files that have no name, one without renaming that
// replaces nothing (NFS, a FUSE folder of an older kind), exFAT and FAT (no hard links, no owners
// and modes), each answered by stand-ins of those calls; and exFAT, FAT and a FUSE folder mounted
// for real where this machine can.
class TestSvazky : public QObject {
    Q_OBJECT
private slots:
    void zapisy_data();
    void zapisy();
    void zabitiMeziJmeny();
    void zabitiPodDocasnymJmenem();
    void zdrzenyTvurceDeniku();
    void opusteneDocasne_data();
    void opusteneDocasne();
    void pravaNelzeDat_data();
    void pravaNelzeDat();
    void zamenaPredOtevrenim_data();
    void zamenaPredOtevrenim();
    void synchronizace();
    void skutecneSvazky_data();
    void skutecneSvazky();
};
