#pragma once

#include <QObject>

// The sub-task grid of the risk window and the sub-task dialog, in an MDI host: highlight
// and reselection, the grid's popup, the dialog's modes and checks, the row it is bound
// to, and the risk's save writing the rows the grid showed.
class TestUkolyOkno : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void zvyrazneniPrezijeOkno();
    void zvyrazneniSMezerou();
    void klavesyPosunouZvyrazneni();
    void popupPrazdneMrizky();
    void rezimyDialogu_data();
    void rezimyDialogu();
    void kontrolyDialogu_data();
    void kontrolyDialogu();
    void tabOpoustiUkol();
    void delkyDialogu();
    void vymazaniVybereRadekNad_data();
    void vymazaniVybereRadekNad();
    void dialogZustavaUSvehoRadku();
    void dialogSeZavreSRizikem();
    void ulozeniZapiseUkolyJakVMrizce();
    void neuplneRadkyOknem();
    void pozadavekNabidneMenuKalvem();
    void rokPredTisicemOknem();
};
