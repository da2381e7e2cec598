#pragma once

#include "ui/okna.h"

#include <QObject>

// Work that yields to the event loop while it runs (a workbook export) and needs the open
// database and its window until it ends. While any runs, the main window keeps the
// commands that close, replace or copy the database disabled, refuses them and does not
// close. When it ends, the child window that started it is the active child window again
// and has the keyboard (okna::Navrat), whatever window the work showed and closed
// meanwhile (the progress window) and whatever closed it.
namespace prace {

class Bezi {
public:
    Bezi();
    ~Bezi();
    Bezi(const Bezi&) = delete;
    Bezi& operator=(const Bezi&) = delete;

private:
    okna::Navrat m_navrat;
};

bool bezi();

// Tells the main window when the first work starts and the last one ends.
class Oznameni : public QObject {
    Q_OBJECT
public:
    static Oznameni& instance();
signals:
    void zmena(bool bezi);
};

} // namespace prace
