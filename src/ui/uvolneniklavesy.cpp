#include "ui/uvolneniklavesy.h"

#include <QEvent>
#include <QKeyEvent>
#include <QSet>
#include <QWidget>

namespace {

class UvolneniKlavesy : public QObject {
public:
    UvolneniKlavesy(QWidget* ovladac, std::function<void(QKeyEvent*)> obsluha)
        : QObject(ovladac), m_obsluha(std::move(obsluha))
    {
        ovladac->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
            m_stisknute.insert(klic(static_cast<QKeyEvent*>(e)));
            break;
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            // A repeat's release is followed by the repeat's press: the key is still down.
            if (k->isAutoRepeat())
                break;
            if (m_stisknute.remove(klic(k)))
                m_obsluha(k);
            break;
        }
        case QEvent::FocusOut:
            // Whatever is released from now on was pressed before the keyboard came back.
            m_stisknute.clear();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A key by where it lies, where the window system tells it: with Shift pressed or let go
    // meanwhile, the press and the release of one key may name different keys ("!", "1").
    static qint64 klic(const QKeyEvent* e)
    {
        if (e->nativeScanCode() != 0)
            return -qint64(e->nativeScanCode());
        return e->key();
    }

    std::function<void(QKeyEvent*)> m_obsluha;
    QSet<qint64> m_stisknute;
};

} // namespace

void priUvolneniKlavesy(QWidget* ovladac, std::function<void(QKeyEvent*)> obsluha)
{
    new UvolneniKlavesy(ovladac, std::move(obsluha));
}
