#pragma once

#include <QAbstractListModel>
#include <QVariantList>

namespace corvane {

// The rows of a ticket list for QML views, kept by ticket id: a reload that changes a few rows
// updates those delegates in place, so scrolling, hover and the entrance animations of rows that
// were already there survive it. Each row is a map with at least "id".
class TicketRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { RowRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Brings the model to `rows` with removals, moves, insertions and changes of single rows.
    void sync(const QVariantList& rows);
    const QVariantList& rows() const { return m_rows; }

private:
    int indexOf(qint64 id, int from) const;

    QVariantList m_rows;
};

}  // namespace corvane
