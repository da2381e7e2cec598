#pragma once

#include <QObject>

// The risk window and the pickers, dialogs and calendar it opens, closed in every order:
// the user closing them one by one, the risk window going while one of them is open (the
// end of the program, a logout or another database close windows in any order), and the
// main window closing everything at once.
class TestZavirani : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void modalniVyber_data();
    void modalniVyber();
    void nemodalniOkna_data();
    void nemodalniOkna();
    void datumPriZavreni_data();
    void datumPriZavreni();
};
