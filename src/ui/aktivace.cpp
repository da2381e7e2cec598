#include "ui/aktivace.h"

#include <QApplication>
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
        // Only a control of the window has the keyboard while the window is in front: the
        // last one that got it is the one the window had when it left the front.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ted) {
            if (ted && ted != m_okno && m_okno->isAncestorOf(ted))
                m_ovladac = ted;
        });
        connect(oblast, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
            if (!w)
                return;
            const bool znovu = w == m_pod && m_posledni != m_pod;
            m_posledni = w;
            if (znovu) {
                vratKlavesnici();
                m_obsluha();
            }
        });
    }

    // The area tells of the activation before the frame places the keyboard itself, and the
    // frame then leaves a keyboard that is in the window where it is. The frame's own choice is
    // not taken: once the frame had the keyboard by Tab or Shift+Tab (walking past the ends of
    // the window's tab order goes through it), it moves the keyboard on by one control at every
    // activation after, and the control it stores as it is deactivated is kept from an earlier
    // deactivation where no activation took it back (a window brought to the front by a click).
    // A keyboard already in the window (the click that activated it) stays.
    void vratKlavesnici()
    {
        QWidget* ted = QApplication::focusWidget();
        if (ted && m_pod->isAncestorOf(ted) && ted != m_pod)
            return;
        QWidget* c = m_ovladac.data();
        if (!muzeMitKlavesnici(m_okno, c, Qt::ClickFocus))
            c = prvniVPoradi(m_okno);
        if (c)
            c->setFocus(Qt::OtherFocusReason);
    }

    QWidget* m_okno;
    std::function<void()> m_obsluha;
    bool m_zobrazeno = false;
    QPointer<QMdiSubWindow> m_pod;
    QPointer<QMdiSubWindow> m_posledni;
    QPointer<QWidget> m_ovladac;
};

} // namespace

void priAktivaci(QWidget* okno, std::function<void()> obsluha)
{
    new Aktivace(okno, std::move(obsluha));
}

bool muzeMitKlavesnici(const QWidget* okno, const QWidget* c, Qt::FocusPolicy potreba)
{
    return c && c != okno && okno->isAncestorOf(c) && c->isVisibleTo(okno) && c->isEnabled() &&
           (c->focusPolicy() & potreba) == potreba;
}

QWidget* prvniVPoradi(QWidget* okno)
{
    for (QWidget* c = okno->nextInFocusChain(); c && c != okno; c = c->nextInFocusChain()) {
        if (muzeMitKlavesnici(okno, c, Qt::TabFocus))
            return c;
    }
    return nullptr;
}
