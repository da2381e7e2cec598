#pragma once

#include <QObject>

// The windows of regulations and requirements, driven headless in an MDI host.
class TestOknaPredpisu : public QObject {
    Q_OBJECT
private slots:
    void seznamTrideniAZvyrazneni();
    void prazdnySeznam();
    void novyZaznamSeVybere();
    void mazaniVybereRadekPred();
    void upravaBezZmenyNepise();
    void zaznamMezitimSmazany_data();
    void zaznamMezitimSmazany();
    void rokPredTisicem();
    void typJenZeSeznamu();
    void napsanyTyp();
    void tabZViceradkovychPoli();
    void datumAKalendar();
    void datumPriZavreni();
    void dokumentyBezSlozky();
    void napovedaZaznamu_data();
    void napovedaZaznamu();
    void dokumenty();
    void pozadavkyPrazdne();
    void pozadavkyProchazeni();
    void pozadavkyKlavesnici_data();
    void pozadavkyKlavesnici();
    void pozadavkyOdkazyNelzeNacist_data();
    void pozadavkyOdkazyNelzeNacist();
    void pozadavekNovySOdkazy();
    void pozadavekSeZalomenim();
    void vyberPredpisu();
    void klavesyVDialozich_data();
    void klavesyVDialozich();
    void pozadavekUpravaOdebrat();
    void odebratKliknutyRadek_data();
    void odebratKliknutyRadek();
    void odebratPoStiskuMimoBunky_data();
    void odebratPoStiskuMimoBunky();
    void pozadavekPosunZahodiUpravy();
    void pozadavekMazaniAUzavreneRiziko();
    void ulozeniAPozadavkyOpakovane();
    void dlouheVlozeni_data();
    void dlouheVlozeni();
    void pravoOdebraneBehemPrace_data();
    void pravoOdebraneBehemPrace();
};
