#pragma once

#include <QString>

// The risk window, its sub-tasks, pickers and calendar.
struct StavRizika {
    QString RezimRiziko, RezimUkol;
    // The key of the sub-task row last highlighted in the risk window; it outlives the
    // window, so a risk opened again reselects the same row.
    QString VybranyUkol;
    int RadekUkol = 0;
    QString CilOOPP;
    qint64 IdPozadavku = 0;
    // The sub-task overview: the key of the sub-task to select and the field of the column
    // with the sort arrow; both outlive the window.
    QString AktivniDU, SelFixDU;
};

StavRizika& stavRizika();
