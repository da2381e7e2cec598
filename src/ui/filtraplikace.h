#pragma once

#include <QApplication>

// Installs an event filter of the class `Filtr` on the whole program, once: the filter is a
// child of the application, and a second call that finds one among its children installs
// nothing, so a rule set up again never runs twice for one event.
template <class Filtr>
void instalujJednou(QApplication& aplikace)
{
    for (QObject* dite : aplikace.children()) {
        if (dynamic_cast<Filtr*>(dite))
            return;
    }
    aplikace.installEventFilter(new Filtr(&aplikace));
}
