#include "ui/aktivace.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace {

class Aktivace : public QObject {
public:
    Aktivace(QWidget* okno, std::function<void()> obsluha)
        : QObject(okno), m_okno(okno), m_obsluha(std::move(obsluha))
    {
        okno->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_okno && e->type() == QEvent::Show && !m_zobrazeno) {
            m_zobrazeno = true;
            pripojKOblasti();
            m_obsluha();
        }
        return false;
    }

private:
    // In the main window's MDI area a child counts as activated when it becomes the active
    // subwindow after another one was. The area deactivates and reactivates its subwindow
    // when the whole application loses and regains the focus; remembering the last active
    // subwindow keeps those from counting.
    void pripojKOblasti()
    {
        auto* pod = qobject_cast<QMdiSubWindow*>(m_okno->parentWidget());
        QMdiArea* oblast = pod ? pod->mdiArea() : nullptr;
        if (!oblast)
            return;
        m_pod = pod;
        m_posledni = oblast->activeSubWindow();
        connect(oblast, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
            if (!w)
                return;
            const bool znovu = w == m_pod && m_posledni != m_pod;
            m_posledni = w;
            if (znovu)
                m_obsluha();
        });
    }

    QWidget* m_okno;
    std::function<void()> m_obsluha;
    bool m_zobrazeno = false;
    QPointer<QMdiSubWindow> m_pod;
    QPointer<QMdiSubWindow> m_posledni;
};

} // namespace

void priAktivaci(QWidget* okno, std::function<void()> obsluha)
{
    new Aktivace(okno, std::move(obsluha));
}
