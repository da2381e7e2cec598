#include "ui/opakovaniklavesy.h"

#include "ui/filtraplikace.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>

namespace {

// The time of each key's last release from the window system (the program's own events carry
// no time: none of them is kept, so no press of the program's is taken for a repeat).
QHash<qint64, quint64>& pusteni()
{
    static QHash<qint64, quint64> casy;
    return casy;
}

class SledovaniOpakovani : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->timestamp() != 0)
                pusteni().insert(polohaKlavesy(k), k->timestamp());
        }
        return false;
    }
};

} // namespace

bool jeOpakovaniKlavesy(const QKeyEvent* k)
{
    if (k->isAutoRepeat())
        return true;
    if (k->type() != QEvent::KeyPress)
        return false;
    const auto pusteno = pusteni().constFind(polohaKlavesy(k));
    return pusteno != pusteni().cend() && *pusteno == k->timestamp();
}

qint64 polohaKlavesy(const QKeyEvent* k)
{
    if (k->nativeScanCode() != 0)
        return -qint64(k->nativeScanCode());
    return k->key();
}

void sledujOpakovaniKlaves()
{
    if (auto* aplikace = qobject_cast<QApplication*>(QCoreApplication::instance()))
        instalujJednou<SledovaniOpakovani>(*aplikace);
}
