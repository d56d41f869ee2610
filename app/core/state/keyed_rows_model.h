#pragma once

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// Rows of records for QML views, kept by a key (the record id): a reload that changes a few rows
// updates those delegates in place, so scrolling, hover and entrance animations of the rows that
// were already there survive it. Every field is a role of its own, so delegates declare what they
// read as required properties; "key" is the record id.
class KeyedRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Obtained from view models")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    // `fields` are the role names after "key"; each row map gives their values (absent: invalid).
    explicit KeyedRowsModel(QByteArrayList fields, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    struct Row {
        qint64 key = 0;
        QVariantMap values;
        friend bool operator==(const Row&, const Row&) = default;
    };

    // Brings the model to `rows` with removals, moves, insertions and changes of single rows.
    void sync(const QList<Row>& rows);
    const QList<Row>& rows() const { return m_rows; }
    // The row with `key`, or none.
    const Row* find(qint64 key) const;

signals:
    void countChanged();

private:
    int indexOf(qint64 key, int from) const;
    QList<int> changedRoles(const Row& before, const Row& after) const;

    QByteArrayList m_fields;
    QList<Row> m_rows;
};

}  // namespace corvane
