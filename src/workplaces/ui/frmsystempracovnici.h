#pragma once

#include "ui/detskeokno.h"

struct Relace;
class QListWidget;
class QPushButton;

// The workers and activities of the system being edited in the tree window: "V systému"
// are the system's, "Možný" the rest of the catalogue. The dialog works on the tree
// window's list only; the tree window's save writes it.
class frmSystemPracovnici : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmSystemPracovnici(Relace& relace, QWidget* parent = nullptr);

    static inline const QString JMENO = QStringLiteral("frmSystemPracovnici");

    void cmdLeft_Click();
    void cmdLeftAll_Click();
    void cmdRight_Click();
    void cmdRightAll_Click();
    void cmdUlozit_Click();

protected:
    void aktivovano() override;

private:
    void odeber(bool vse);

    QListWidget* lstVsystemu;
    QListWidget* lstMozny;
    QPushButton* cmdLeft;
    QPushButton* cmdRight;
    QPushButton* cmdLeftAll;
    QPushButton* cmdRightAll;
    QPushButton* cmdUlozit;
    QPushButton* cmdStorno;
    Relace& m_relace;
};
