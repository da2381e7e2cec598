#pragma once

#include "register/naplneni.h"

#include <QAbstractTableModel>

// The register grid's model over the rows read once: column 0 the risk id, column 1 the
// closed flag ("a"/"n"), then the layout's columns. Closed risks have light grey text; the
// highlighted row has the highlight colours from column 1 on.
class ModelPrehledu : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelPrehledu(QObject* parent = nullptr);

    // Brings the rows up to date (prehled::Mezipamet::obnov); throws kdb::DbError.
    prehled::Mezipamet::Cteni obnov(kdb::Database& db, const std::vector<prehled::Sloupec>& sloupce,
                                    const filtr::Podminka& podminka, const QString& razeni, bool vzestupne);
    // No rows, the columns given.
    void prazdna(const std::vector<prehled::Sloupec>& sloupce);
    // Keeps the rows and shows no layout column.
    void bezSloupcu();
    const prehled::Data& data() const { return m_radky.data(); }
    qint64 pocetRadku() const { return data().pocet(); }

    // Rows count from 1 (0 = none), as the grid counts them below its header.
    void zvyrazni(int radek);
    int zvyraznenyRadek() const { return m_zvyrazneny; }
    QString text(int radek, int sloupec) const;

    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int role) const override;
    QVariant headerData(int s, Qt::Orientation o, int role) const override;

private:
    prehled::Mezipamet m_radky;
    int m_sloupcu = 0; // layout columns shown
    int m_zvyrazneny = 0;
};
