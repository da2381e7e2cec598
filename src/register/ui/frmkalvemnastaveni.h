#pragma once

#include <QDialog>

class QListWidget;

// The column chooser: which captions the register shows, in which order, at their default
// widths.
class frmKalvemNastaveni : public QDialog {
    Q_OBJECT
public:
    explicit frmKalvemNastaveni(QWidget* parent = nullptr);

private:
    void presun(QListWidget* z, QListWidget* kam, bool vse);
    void cmdUlozit_Click();

    QListWidget* m_lstOd;
    QListWidget* m_lstDo;
};
