#pragma once

#include <QObject>

// The keyboard in the windows that commands open: with the main window active, as a window
// manager keeps it, each window opened by a popup command, a button or a menu item takes the
// keyboard in the control it starts with, and what the user types goes there; Enter on a
// focused button presses it, once
// however long the key is held, and F1 opens the help, in every window that has a help topic.
// A window that comes back to the front gets the control it had, however the user reached it.
class TestFokus : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void oknoMaKlavesnici_data();
    void oknoMaKlavesnici();
    void enter_data();
    void enter();
    void drzenyEnter_data();
    void drzenyEnter();
    void navratKOvladaci_data();
    void navratKOvladaci();
    void napovedaNaF1_data();
    void napovedaNaF1();
};
