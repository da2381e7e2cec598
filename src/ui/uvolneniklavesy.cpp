#include "ui/uvolneniklavesy.h"

#include "ui/opakovaniklavesy.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QSet>
#include <QWidget>

#include <map>
#include <memory>

namespace {

int& cekaniNaOpakovani()
{
    static int ms = 30;
    return ms;
}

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
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            const qint64 klic = polohaKlavesy(k);
            if (!jeOpakovaniKlavesy(k)) {
                const QPointer<QObject> zije(this); // the handler may close the control
                uvolni(klic); // a release still waiting was the key's last: it went up since
                if (!zije)
                    return false;
                m_stisknute.insert(klic);
                m_uvolnene.remove(klic);
            } else if (m_cekajici.erase(klic) == 0 && m_uvolnene.remove(klic)) {
                // The release taken for the key's last was a repeat's: the key is down again
                // and goes up later.
                m_stisknute.insert(klic);
            }
            break;
        }
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            const qint64 klic = polohaKlavesy(k);
            if (jeOpakovaniKlavesy(k) || !m_stisknute.contains(klic))
                break;
            if (k->timestamp() == 0) { // the program's own: no repeat follows it
                m_stisknute.remove(klic);
                m_obsluha(k);
                break;
            }
            // A release that Qt did not mark may be a repeat's, whose press follows it at once
            // (Qt reads it apart, after the events posted meanwhile): it counts once a moment has
            // passed and no such press came.
            m_cekajici[klic].reset(static_cast<QKeyEvent*>(k->clone()));
            QTimer::singleShot(cekaniNaOpakovani(), this, [this, klic] { uvolni(klic); });
            break;
        }
        case QEvent::FocusOut:
            // Whatever is released from now on was pressed before the keyboard came back.
            m_stisknute.clear();
            m_uvolnene.clear();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void uvolni(qint64 klic)
    {
        const auto cekajici = m_cekajici.find(klic);
        if (cekajici == m_cekajici.end())
            return;
        const std::unique_ptr<QKeyEvent> k = std::move(cekajici->second);
        m_cekajici.erase(cekajici);
        m_stisknute.remove(klic);
        m_uvolnene.insert(klic);
        m_obsluha(k.get());
    }

    std::function<void(QKeyEvent*)> m_obsluha;
    QSet<qint64> m_stisknute;                                 // pressed here, not yet up
    std::map<qint64, std::unique_ptr<QKeyEvent>> m_cekajici; // released, unless a repeat follows
    QSet<qint64> m_uvolnene; // taken for up, unless a late repeat shows the key still down
};

} // namespace

void priUvolneniKlavesy(QWidget* ovladac, std::function<void(QKeyEvent*)> obsluha)
{
    sledujOpakovaniKlaves();
    new UvolneniKlavesy(ovladac, std::move(obsluha));
}

void nastavCekaniNaOpakovani(int ms)
{
    cekaniNaOpakovani() = ms;
}
