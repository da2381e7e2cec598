#pragma once

#include <QObject>

// The risk window in an MDI host: modes and locks, a popup while it is open, the choice
// lists, the calendar buttons and the save wired to the store.
class TestOkno : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void rezimy_data();
    void rezimy();
    void popupNemeniOtevreneOkno();
    void nacteniSeznamuAVyberu();
    void psaniVyprazdniVolbu_data();
    void psaniVyprazdniVolbu();
    void vyprazdnenaFrekvenceOknem();
    void vyprazdnenaKategorieOknem();
    void odchodZKategorieNeniVyber_data();
    void odchodZKategorieNeniVyber();
    void pracovniciPodlePracoviste();
    void kalendarPiseDoSvehoBoxu();
    void novyOknem();
    void nezdarNechaZadaniVOkne();
    void vycerpanaIdOknem();
    void povinnePoleUkazeStranku();
    void prikazyNabidkyRegistru_data();
    void prikazyNabidkyRegistru();
    void odebranePravoNeulozi();
    void vzorecAUrovne();
    void vypocetPresPatnactCifer();
    void zmizeleRiziko();
    void idMimoRozsahuOkna();
    void vybavaOknem();
    void vyberVybavy_data();
    void vyberVybavy();
    void pozadavekAPredpisy();
    void vyberPracoviste();
    void vyberPozadavku();
    void vyberPozadavkuKlavesnici_data();
    void vyberPozadavkuKlavesnici();
    void klavesyVDialozich_data();
    void klavesyVDialozich();
    void ulozenaDataOknem();
    void poleVeSvemOvladaci_data();
    void poleVeSvemOvladaci();
    void opravaOknem_data();
    void opravaOknem();
    void delkyPoli_data();
    void delkyPoli();
    void tabOpoustiViceradkovaPole();
    void zadanaDataOknem_data();
    void zadanaDataOknem();
};
