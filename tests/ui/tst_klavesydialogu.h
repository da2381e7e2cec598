#pragma once

#include <QObject>

// Enter and Esc in a dialog: only the button the dialog names presses, or none, once for a key
// held down; the program installs its key rules once.
class TestKlavesyDialogu : public QObject {
    Q_OBJECT
private slots:
    void enterAEsc_data();
    void enterAEsc();
    void drzenaKlavesa_data();
    void drzenaKlavesa();
    void drzenyEnterVeViceradkovem_data();
    void drzenyEnterVeViceradkovem();
    void pusteniSModifikatorem();
    void pravidlaJednou();
};
