#pragma once

#include "models/feature_request.h"
#include "screens/records/record_list_view_model.h"

#include <QAbstractListModel>

namespace corvane {

// The four statuses of a feature request, in workflow order: "value", "label", "color".
class FeatureStatusModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the feature requests view model")
public:
    enum Role { ValueRole = Qt::UserRole + 1, LabelRole, ColorRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// A status's label and colour; any other text reads "Backlog", in its grey.
QString featureStatusLabel(const QString& status);
QString featureStatusColor(const QString& status);

// The feature requests screen: search and the status filter make the key; each card changes its
// request's status from a drop-down and copies its title. Requests are not created or deleted.
class FeatureRequestsViewModel : public RecordListViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FilterChoice* statusFilter READ statusFilter CONSTANT)
    Q_PROPERTY(FeatureStatusModel* statuses READ statuses CONSTANT)
public:
    explicit FeatureRequestsViewModel(QObject* parent = nullptr);
    FeatureRequestsViewModel(const AppServices& services, QObject* parent = nullptr);

    FilterChoice* statusFilter() const { return filterChoice(QStringLiteral("status")); }
    FeatureStatusModel* statuses() const { return m_statuses; }

    // A card: name (the title), status with its label and colour, description (trimmed), project,
    // tenant, creator, created ("2024-03-07" in local time).
    static QVariantMap rowOf(const FeatureRequest& request);

    // Moves request `id` to `status`; the same status sends nothing.
    Task<> changeStatusTo(qint64 id, QString status);
    Q_INVOKABLE void setStatus(qint64 id, const QString& status) { changeStatusTo(id, status).withOwner(this).start(); }
    // Puts the title on the clipboard and says "Title copied".
    Q_INVOKABLE void copyTitle(qint64 id);

private:
    FeatureStatusModel* m_statuses;
};

}  // namespace corvane
