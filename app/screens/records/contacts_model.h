#pragma once

#include "models/contact.h"
#include "support/json.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace corvane {

// The contact editors of a form, in the order shown: six texts each (label, name, role, phone,
// e-mail, notes). Loaded contacts lose their ids; the body sends the blocks in order, trimmed,
// empty texts as null, and leaves out blocks whose six texts are all blank.
class ContactsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a form")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    static const QStringList& fieldNames();  // the roles and body keys, in order

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void load(const QList<RecordContact>& contacts);
    Q_INVOKABLE void append();
    Q_INVOKABLE void remove(int row);
    Q_INVOKABLE void setField(int row, const QString& field, const QString& text);

    bool isBlank(int row) const;
    // The contacts array of the body.
    Json toJson() const;

signals:
    void countChanged();

private:
    using Texts = std::array<QString, 6>;
    QList<Texts> m_rows;
};

}  // namespace corvane
