/*
 * Flattens a JSON document into a list of rows that a view can draw as a tree. show() builds the
 * rows through rowsOf(), whose recursive helper walks the document depth first, so a container's
 * row comes directly before the rows of its content. The model then serves the stored rows by role
 * and resets only when they differ.
 */
#include "json_tree_model.h"

#include <QRegularExpression>

namespace corvane {

namespace {

constexpr int kMaxDepth = 64;

bool isContainer(const Json& value)
{
    return value.is_object() || value.is_array();
}

// For {"openPorts": [22]} this appends a heading "Open Ports" at depth 0, then an item 22 with
// index 1 at depth 1.
void addNode(QList<JsonTreeModel::Row>& rows, const Json& node, int depth, int shade)
{
    // Bounds the recursion. A container met at depth 64 still gets its own row, but its content is
    // dropped.
    if (depth > kMaxDepth)
        return;
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            const QString name = humanKey(toQString(key));
            if (isContainer(value)) {
                rows.append({QStringLiteral("heading"), depth, name, {}, 0, shade});
                addNode(rows, value, depth + 1, shade);
            } else {
                rows.append({QStringLiteral("field"), depth, name, scalarText(value), 0, shade});
            }
        }
    } else if (node.is_array()) {
        if (node.empty()) {
            rows.append({QStringLiteral("empty"), depth, {}, QStringLiteral("(empty)"), 0, shade});
            return;
        }
        int index = 0;
        for (const Json& element : node) {
            ++index;
            if (isContainer(element)) {
                // A box counts itself in its shade, so a box at the top level has shade 1.
                rows.append({QStringLiteral("box"), depth, {}, {}, index, shade + 1});
                addNode(rows, element, depth + 1, shade + 1);
            } else {
                rows.append({QStringLiteral("item"), depth, {}, scalarText(element), index, shade});
            }
        }
    } else {
        // Reached only when the whole document is a scalar, since the recursive calls pass
        // containers only.
        rows.append({QStringLiteral("field"), depth, {}, scalarText(node), 0, shade});
    }
}

}  // namespace

QString humanKey(const QString& key)
{
    if (key.isEmpty())
        return key;
    static const QRegularExpression boundary(QStringLiteral("([a-z0-9])([A-Z])"));
    QString out = key;
    out.replace(boundary, QStringLiteral("\\1 \\2"));
    out.replace(u'_', u' ');
    out[0] = out[0].toUpper();
    return out;
}

QString scalarText(const Json& value)
{
    if (value.is_null())
        return QStringLiteral("—");
    // dump() would add quotes and escapes, so strings are taken directly.
    if (value.is_string())
        return toQString(value.get_ref<const std::string&>());
    return toQString(value.dump());
}

QList<JsonTreeModel::Row> JsonTreeModel::rowsOf(const Json& document)
{
    QList<Row> rows;
    addNode(rows, document, 0, 0);
    return rows;
}

int JsonTreeModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant JsonTreeModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case KindRole: return row.kind;
    case DepthRole: return row.depth;
    case KeyRole: return row.key;
    case ValueRole: return row.value;
    case IndexRole: return row.index;
    case ShadeRole: return row.shade;
    }
    return {};
}

QHash<int, QByteArray> JsonTreeModel::roleNames() const
{
    return {{KindRole, "kind"}, {DepthRole, "depth"}, {KeyRole, "key"},
            {ValueRole, "value"}, {IndexRole, "position"}, {ShadeRole, "shade"}};
}

void JsonTreeModel::show(const std::optional<Json>& document)
{
    QList<Row> rows = document ? rowsOf(*document) : QList<Row>();
    // A reset makes views rebuild, so equal rows leave them alone.
    if (rows == m_rows)
        return;
    // Compared before the move, which replaces the old size.
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

}  // namespace corvane
