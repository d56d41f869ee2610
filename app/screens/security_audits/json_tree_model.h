#pragma once

#include "support/json.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// "openPorts" → "Open Ports", "tls_version" → "Tls version", "HTTPServer" stays as it is.
QString humanKey(const QString& key);
// A scalar as the tree shows it: "—" for null, text as it is, numbers and booleans as written.
QString scalarText(const Json& value);

// A JSON document as rows to draw as a tree, in the document's own member order. Roles:
// "kind" — "field" (a member with a scalar: key and value), "heading" (a member holding an
// object or array: its key; its content follows one level deeper), "item" (an array element
// with a scalar: its position and value), "box" (an array element holding an object or
// array: its position; its content follows, shaded), "empty" ("(empty)"); "depth"; "key"; "value";
// "position" (1-based); "shade" (how many boxes the row sits in).
class JsonTreeModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a view model")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { KindRole = Qt::UserRole + 1, DepthRole, KeyRole, ValueRole, IndexRole, ShadeRole };

    struct Row {
        QString kind;
        int depth = 0;
        QString key;
        QString value;
        int index = 0;
        int shade = 0;
        friend bool operator==(const Row&, const Row&) = default;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The rows of `document` (nothing for none). Nesting beyond 64 levels is cut.
    void show(const std::optional<Json>& document);
    const QList<Row>& rows() const { return m_rows; }

    static QList<Row> rowsOf(const Json& document);

signals:
    void countChanged();

private:
    QList<Row> m_rows;
};

}  // namespace corvane
