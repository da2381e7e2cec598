#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QMdiArea;
class QWidget;

// The windows that menu and popup commands show. Each window registers a factory under
// its form name ("frmPracGrid"); a window exists at most once, is created on first use
// and deleted when it is closed. The main window hosts them as MDI children.
namespace okna {

using Tovarna = std::function<QWidget*()>;

void registruj(const QString& jmeno, Tovarna tovarna);
// Registers the window class T, made from `zdroj` (the session an area hands its windows);
// `zdroj` must outlive the registry.
template <typename T, typename Zdroj>
void registruj(const char* jmeno, Zdroj& zdroj)
{
    registruj(QString::fromLatin1(jmeno), [&zdroj] { return new T(zdroj); });
}
bool registrovano(const QString& jmeno);
void zrusRegistrace(); // tests start from an empty registry (windows and menu items)

// The window if it is open, else nullptr.
QWidget* instance(const QString& jmeno);
template <typename T>
T* instance(const QString& jmeno) { return dynamic_cast<T*>(instance(jmeno)); }

// Creates the window when it is not open, shows it and gives it the focus: the keyboard goes
// to the control the window chose or had last, else to the first of its tab order. nullptr
// when no window of that name is registered.
QWidget* zobraz(const QString& jmeno);

// How windows are hosted: the main window installs functions that add a window to its
// MDI area, bring one to the front and tell the one in front. Without a host a window is
// shown on its own.
struct Hostitel {
    std::function<void(QWidget*)> pridej;
    std::function<void(QWidget*)> aktivuj;
    std::function<QWidget*()> aktivni; // the active child window, also while a message is up
};
void nastavHostitele(Hostitel hostitel);
// Hosts the windows in an MDI area: each in a frame of its own that goes with it, and when
// one closes, the area activates the one that was active before it (history order). The
// area shows scroll bars while a window reaches beyond it.
void hostujV(QMdiArea* oblast);

// The child window in front as the scope begins, and the control that has its keyboard: the
// window that starts a command which shows a window or a message of its own. When the
// command is done (vrat(), or the end of the scope), that window is the active child window
// again and a control of it has the keyboard, whatever closed meanwhile and however: that
// control where it can still take the keyboard, else the one the window has once it is
// active again (the one it had when it was last in front), else the first of its tab order.
// A window closed meanwhile is left alone.
class Navrat {
public:
    Navrat();
    ~Navrat();
    Navrat(const Navrat&) = delete;
    Navrat& operator=(const Navrat&) = delete;
    void vrat();

private:
    QPointer<QWidget> m_okno;
    QPointer<QWidget> m_ovladac;
};

// Menu items of the main window that only show a window: the composition root binds each
// item to its window, so the main window names no window of another area.
void vazPolozku(const QString& polozka, const QString& okno);
QString oknoPolozky(const QString& polozka); // "" when the item is not bound

// Calls f for every open window (closing them at logout or when the main window goes).
void proKazde(const std::function<void(QWidget*)>& f);

} // namespace okna
