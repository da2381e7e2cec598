#pragma once

#include "db/database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The risk register: the selected risk, the columns, the order and the filter.
struct StavPrehledu {
    QString VybraneId;
    // The row "Vymazat" of the register's popup acts on; the next filling selects the row
    // above it, also in a register opened anew.
    int RadekRiziko = 0;
    QString SloupcePrehledu;
    QString RaditPodle;
    bool RaditVzestupne = false;
    bool ZapamatovatSloupce = false;
    QString FiltrSql;
    QString FiltrPolozky;
    QVariantList FiltrHodnoty;
    bool PouzeNeuzavrena = false;
    bool PouzeUzavrena = false;
    bool VyberPoleUzivatelem = false;

    // The register's default condition: the open risks.
    static QString vychoziFiltr() { return QStringLiteral("(") + QString::fromLatin1(kdb::OTEVRENE_RIZIKO) + QStringLiteral(")"); }
};

StavPrehledu& stavPrehledu();
