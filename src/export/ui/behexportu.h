#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class frmAnimCopy;

// One workbook export at a time. While a BehExportu lives an export runs: both export
// wizards keep their start buttons disabled (they follow OznameniBehu::zmena), and its
// progress window is closed on every path out of the export.
class BehExportu {
public:
    // `uvolni` gives the exporting window its own controls back when the run ends.
    explicit BehExportu(std::function<void()> uvolni = {});
    ~BehExportu();
    BehExportu(const BehExportu&) = delete;
    BehExportu& operator=(const BehExportu&) = delete;

    // Ends the run early: closes the progress window and frees the start buttons, so that
    // a message shown afterwards does not sit behind a window that still looks busy.
    void konec();

    static bool bezi();

    QPointer<frmAnimCopy> anim;

private:
    std::function<void()> m_uvolni;
    bool m_konec = false;
};

// Tells the export wizards when a run starts and ends.
class OznameniBehu : public QObject {
    Q_OBJECT
public:
    static OznameniBehu& instance();

signals:
    void zmena(bool bezi);
};
