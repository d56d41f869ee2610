#include "feature_requests_view_model.h"

#include "net/api_client.h"
#include "platform/desktop_services.h"
#include "state/option_list_model.h"
#include "ui/change.h"
#include "ui/messages.h"

namespace corvane {

namespace {

struct Status {
    const char* value;
    const char* label;
    const char* color;
};
constexpr Status kStatuses[] = {{"BACKLOG", "Backlog", "#6B7280"},
                                {"IN_PROGRESS", "In progress", "#F59E0B"},
                                {"REVIEW", "Review", "#F59E0B"},
                                {"DONE", "Done", "#10B981"}};

const Status& statusOf(const QString& value)
{
    for (const Status& s : kStatuses)
        if (value == QLatin1String(s.value))
            return s;
    return kStatuses[0];
}

}  // namespace

QString featureStatusLabel(const QString& status)
{
    return QString::fromLatin1(statusOf(status).label);
}

QString featureStatusColor(const QString& status)
{
    return QString::fromLatin1(statusOf(status).color);
}

int FeatureStatusModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(std::size(kStatuses));
}

QVariant FeatureStatusModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Status& s = kStatuses[index.row()];
    switch (role) {
    case ValueRole: return QString::fromLatin1(s.value);
    case LabelRole: return QString::fromLatin1(s.label);
    case ColorRole: return QString::fromLatin1(s.color);
    }
    return {};
}

QHash<int, QByteArray> FeatureStatusModel::roleNames() const
{
    return {{ValueRole, "value"}, {LabelRole, "label"}, {ColorRole, "color"}};
}

FeatureRequestsViewModel::FeatureRequestsViewModel(QObject* parent)
    : FeatureRequestsViewModel(AppServices::current(), parent)
{
}

FeatureRequestsViewModel::FeatureRequestsViewModel(const AppServices& services, QObject* parent)
    : RecordListViewModel(services, parent)
    , m_statuses(new FeatureStatusModel(this))
{
    QList<std::pair<QString, QString>> statuses;
    for (const Status& s : kStatuses)
        statuses.append({QString::fromLatin1(s.value), QString::fromLatin1(s.label)});
    addFilter(new FilterChoice(QStringLiteral("status"), new ChoiceListModel(statuses, QStringLiteral("All statuses")),
                               this));
    ListSetup setup;
    setup.key = [](const ListFilters& filters) {
        Query query;
        query.addIfNotEmpty(QStringLiteral("q"), filters.search);
        query.addIfNotEmpty(QStringLiteral("status"), filters.text(QStringLiteral("status")));
        return query;
    };
    setup.rowFields = {"name", "status", "statusLabel", "statusColor", "description", "project", "tenant", "creator",
                       "created"};
    setup.hasForm = false;
    static const RecordFields<FeatureRequest> noFields(QStringLiteral("Feature Request"), {});
    setUpFamily<FeatureRequest>(noFields, std::move(setup), &FeatureRequestsViewModel::rowOf);
}

QVariantMap FeatureRequestsViewModel::rowOf(const FeatureRequest& r)
{
    return {{"name", r.title},
            {"status", r.status},
            {"statusLabel", featureStatusLabel(r.status)},
            {"statusColor", featureStatusColor(r.status)},
            {"description", r.description.value_or(QString()).trimmed()},
            {"project", r.project ? r.project->name : QString()},
            {"tenant", r.tenant ? r.tenant->name : QString()},
            {"creator", r.createdBy ? r.createdBy->display() : QString()},
            {"created", r.createdAt.toLocal().yearMonthDay()}};
}

Task<> FeatureRequestsViewModel::changeStatusTo(qint64 id, QString status)
{
    const KeyedRowsModel::Row* row = rows().find(id);
    if (!row || row->values.value(QStringLiteral("status")).toString() == status)
        co_return;
    // The id goes in the body: the path names the collection.
    const Json body{{"id", id}, {"status", toStd(status)}};
    Task<> change = discardValue(services().api->request("PATCH", QStringLiteral("/api/feature-requests"), {}, body));
    const ChangeTexts texts{{}, QStringLiteral("Error: ")};
    const MessageSink sink = [this](const QString& text, bool) {
        if (services().messages)
            services().messages->show(text);
    };
    const std::function<void()> reload = [this] { reloadCurrent(); };
    co_await applyChange(std::move(change), texts, sink, reload);
}

void FeatureRequestsViewModel::copyTitle(qint64 id)
{
    const KeyedRowsModel::Row* row = rows().find(id);
    if (!row)
        return;
    DesktopServices::copyText(row->values.value(QStringLiteral("name")).toString());
    if (services().messages)
        services().messages->show(QStringLiteral("Title copied"));
}

}  // namespace corvane
