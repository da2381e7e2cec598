#pragma once

#include <QMap>
#include "ui/detskeokno.h"

struct Relace;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Přístupová práva": the rights of one group as check boxes. It holds the group it was
// loaded with: the group just created in the new-group dialog, or the one selected in the
// groups list.
class frmPrava : public DetskeOkno {
    Q_OBJECT
public:
    explicit frmPrava(Relace& relace, QWidget* parent = nullptr);

    QGroupBox* fraSkupina;
    QLabel* lblsKUPINA;
    QLineEdit* txtSkupina;
    QCheckBox* chkAdministrator;
    QGroupBox* fraVolby;
    QPushButton* cmdOk;
    QPushButton* cmdStorno;

    // The check box of a position other than the administrator's.
    QCheckBox* box(int pozice) const { return m_boxy.value(pozice); }

private:
    void nactiSkupinu();
    void pravidloSpravce();
    void cmdOk_Click();

    QMap<int, QCheckBox*> m_boxy;
    Relace& m_relace;
};
