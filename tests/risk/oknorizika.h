#pragma once

// What the risk window tests share: opening the window on a risk and finding its controls.

#include "risk/stav.h"
#include "risk/ui/frmriziko.h"
#include "ui/okna.h"

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QStringList>
#include <QWidget>

namespace oknorizika {

// The tabs of the risk window, in the order the user sees them.
enum Zalozka { ZRiziko, ZPrijata, ZHodnoceni, ZNapravna, ZPozadavky, ZProgram, ZUkoly, ZPoznamky };

// Runs the deletions Qt has queued, as the event loop would after a window closed.
inline void smaz()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The risk window in `rezim` ("novy", "upravit", ...) on the risk `id`.
inline frmRiziko* otevri(const char* rezim, qint64 id = 0)
{
    stavRizika().RezimRiziko = QString::fromLatin1(rezim);
    frmRiziko::nastavZdrojId([id] { return QString::number(id); });
    return dynamic_cast<frmRiziko*>(okna::zobraz(QStringLiteral("frmRiziko")));
}

// The control `jmeno` of `okno`; a missing one ends the test program.
template <typename T = QWidget>
T* c(QWidget* okno, const char* jmeno)
{
    T* w = okno ? okno->findChild<T*>(QString::fromLatin1(jmeno)) : nullptr;
    if (!w)
        qFatal("no control %s", jmeno);
    return w;
}

// The items the list `jmeno` of `okno` shows.
inline QStringList polozkySeznamu(QWidget* okno, const char* jmeno)
{
    QStringList v;
    auto* l = c<QListWidget>(okno, jmeno);
    for (int i = 0; i < l->count(); ++i)
        v << l->item(i)->text();
    return v;
}

} // namespace oknorizika
