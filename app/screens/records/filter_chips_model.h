#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// A row of filter chips ("All", "Planned", …): each chip's label and value, and which one is
// selected. The chip of the empty value means no filter.
class FilterChipsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a list view model")
    Q_PROPERTY(QString value READ value NOTIFY valueChanged)
public:
    enum Role { LabelRole = Qt::UserRole + 1, ValueRole, SelectedRole };

    FilterChipsModel(QString name, QList<std::pair<QString, QString>> chips, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QString& name() const { return m_name; }
    QString value() const { return m_value; }
    Q_INVOKABLE void choose(int row);

signals:
    void valueChanged();

private:
    QString m_name;
    QList<std::pair<QString, QString>> m_chips;  // (value, label)
    QString m_value;
};

}  // namespace corvane
