#pragma once

#include "risk/vybava.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace kdb {
class Database;
}

// The requirement picker: browses the requirements one at a time with their linked
// regulations; "Vybrat" hands the shown one over and closes the picker.
class frmRizikoPozadavek : public QDialog {
    Q_OBJECT
public:
    // Throws kdb::DbError when the requirements cannot be read.
    explicit frmRizikoPozadavek(kdb::Database& db, QWidget* parent = nullptr);

    // The requirement picked with "Vybrat"; nothing when none was shown or picked.
    std::optional<riziko::Pozadavek> vybrany() const { return m_vybrany; }

private:
    void zobraz(int pozice);

    kdb::Database& m_db;
    std::vector<riziko::Pozadavek> m_pozadavky;
    std::optional<riziko::Pozadavek> m_vybrany;
    QLabel* lblPocet;
    QPlainTextEdit* txtPozadavek;
    QScrollBar* hscPozadavky;
    QTableWidget* grdPredpis;
    QPushButton* cmdPoza1;
};
