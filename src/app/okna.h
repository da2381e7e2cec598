#pragma once

#include <QString>

#include <functional>

class QWidget;

// The windows that menu and popup commands show. Each window registers a factory under
// its form name ("frmPracGrid"); a window exists at most once, is created on first use
// and deleted when it is closed. The main window hosts them as MDI children.
namespace okna {

using Tovarna = std::function<QWidget*()>;

void registruj(const QString& jmeno, Tovarna tovarna);
bool registrovano(const QString& jmeno);
void zrusRegistrace(); // tests start from an empty registry

// The window if it is open, else nullptr.
QWidget* instance(const QString& jmeno);
template <typename T>
T* instance(const QString& jmeno) { return dynamic_cast<T*>(instance(jmeno)); }

// Creates the window when it is not open, shows it and gives it the focus. nullptr when
// no window of that name is registered.
QWidget* zobraz(const QString& jmeno);

// A new instance of a registered window that the caller owns and shows itself: the
// windows that are shown modally (frmAbout). nullptr when none is registered.
QWidget* novy(const QString& jmeno);

// How windows are hosted: the main window installs functions that add a window to its
// MDI area and bring one to the front. Without a host a window is shown on its own.
struct Hostitel {
    std::function<void(QWidget*)> pridej;
    std::function<void(QWidget*)> aktivuj;
};
void nastavHostitele(Hostitel hostitel);

// Calls f for every open window (closing them at logout or when the main window goes).
void proKazde(const std::function<void(QWidget*)>& f);

} // namespace okna
