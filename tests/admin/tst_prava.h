#pragma once

#include <QObject>

// The rights string, its application to the main window's menus and the rights editor.
class TestPrava : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void retezec_data();
    void retezec();
    void menu_data();
    void menu();
    void zmenaPravPriPrihlaseni();
    void pravaPriZamku_data();
    void pravaPriZamku();
    void editorNacte_data();
    void editorNacte();
    void editorPravidloSpravce();
    void editorZapise();
    void editorSkupinaZmizela();
    void editorBezPravaNeulozi();
};
