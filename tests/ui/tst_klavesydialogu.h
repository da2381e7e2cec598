#pragma once

#include <QObject>

// Enter and Esc in a dialog: only the button the dialog names presses, or none.
class TestKlavesyDialogu : public QObject {
    Q_OBJECT
private slots:
    void enterAEsc_data();
    void enterAEsc();
};
