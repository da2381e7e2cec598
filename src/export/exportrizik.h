#pragma once

#include <QString>

#include <functional>

// What the risk exports (the formatted and the plain sheets of the risk register, the
// protective-equipment workbook) have in common: how they report progress and how they end.
namespace exportrizik {

// How the export reports its progress and learns of a cancel request. Every member may be
// empty.
struct Prubeh {
    std::function<void(const QString&)> popis;
    std::function<void(int)> hodnota;
    std::function<void()> dopust; // lets the window system run (repaint, a press of "Storno")
    std::function<bool()> zruseno; // true once: the request is consumed by asking
    // The record loop is over, stopped or complete: the workbook holds the records up to the
    // n-th of m, counted as the running text counts them. An export without a running count
    // does not call it.
    std::function<void(int n, int m)> zapsano;
};

enum class Konec { Hotovo, Zruseno };

// The first sheet of a risk workbook: the formatted blocks, or alone and prepared when no
// plain sheet is chosen.
inline const QString LIST_FORMATOVANY = QStringLiteral("Kalvem");

inline const QString TEXT_PRIPRAVY = QStringLiteral("Probíhá export a formátování rizik.");

} // namespace exportrizik
