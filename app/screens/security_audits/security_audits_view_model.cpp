/*
 * Provides the security audit list and the page for one audit. The list hands the chosen row's
 * title to the detail page through the link's query, so a title can be shown before the audit has
 * loaded. On the detail page, updateRecord() rebuilds the detail rows and the findings tree from
 * the current record, and copyData() writes the same findings to the clipboard. Both child models
 * belong to the view model and live as long as it does.
 */
#include "security_audits_view_model.h"

#include "platform/desktop_services.h"
#include "ui/messages.h"

namespace corvane {

SecurityAuditsViewModel::SecurityAuditsViewModel(QObject* parent)
    : SecurityAuditsViewModel(AppServices::current(), parent)
{
}

SecurityAuditsViewModel::SecurityAuditsViewModel(const AppServices& services, QObject* parent)
    : RecordListViewModel(services, parent)
{
    addFilter(makeTenantFilter(services, this));
    ListSetup setup;
    setup.key = searchAndTenant;
    setup.rowFields = {"name", "client", "date"};
    setup.deleteTitle = QStringLiteral("Delete Security Audit");
    setup.deleteQuestion = deleteQuestion(QStringLiteral("\"? This cannot be undone."));
    setup.detailPath = QStringLiteral("/security-audits/");
    setup.detailQuery = [](const KeyedRowsModel::Row& row) {
        return Query().add(QStringLiteral("title"), row.values.value(QStringLiteral("name")).toString());
    };
    setup.hasForm = false;  // audits are read and deleted only
    // An empty field table stands in for the form, static so that it outlives this constructor.
    static const RecordFields<SecurityAudit> noFields(QStringLiteral("Security Audit"), {});
    setUpFamily<SecurityAudit>(noFields, std::move(setup), &SecurityAuditsViewModel::rowOf);
}

QVariantMap SecurityAuditsViewModel::rowOf(const SecurityAudit& a)
{
    return {{"name", a.title},
            {"client", a.clientName.value_or(QString())},
            {"date", a.auditDate ? auditDateText(*a.auditDate) : QString()}};
}

SecurityAuditDetailViewModel::SecurityAuditDetailViewModel(QObject* parent)
    : SecurityAuditDetailViewModel(AppServices::current(), parent)
{
}

SecurityAuditDetailViewModel::SecurityAuditDetailViewModel(const AppServices& services, QObject* parent)
    : RecordDetailViewModel(services, parent)
    , m_details(new KeyedRowsModel({"label", "value"}, this))
    , m_tree(new JsonTreeModel(this))
{
    DetailSetup setup;
    setup.placeholderTitle = QStringLiteral("Security Audit");
    // Dereferences audit() directly, so it may run only while a record is loaded.
    setup.title = [this](ProviderEntryBase*) { return audit()->title; };
    setUpFamily<SecurityAudit>(nullptr, std::move(setup));
}

QString SecurityAuditDetailViewModel::title() const
{
    return m_givenTitle.isEmpty() ? RecordDetailViewModel::title() : m_givenTitle;
}

void SecurityAuditDetailViewModel::setGivenTitle(const QString& title)
{
    if (title == m_givenTitle)
        return;
    m_givenTitle = title;
    // title() depends on the given title too, and recordChanged is the signal givenTitle notifies
    // with.
    emit recordChanged();
}

void SecurityAuditDetailViewModel::updateRecord()
{
    QList<KeyedRowsModel::Row> rows;
    if (const SecurityAudit* a = audit()) {
        // The row id is the position at the time of adding: Client Email gets 2 after Title and
        // Client, but 1 when the client name is absent.
        auto add = [&rows](const char* label, const std::optional<QString>& value, bool always = false) {
            if (always || (value && !value->isEmpty()))
                rows.append({qint64(rows.size()), {{"label", QString::fromLatin1(label)}, {"value", value.value_or(QString())}}});
        };
        add("Title", a->title, true);
        add("Client", a->clientName);
        add("Client Email", a->clientEmail);
        add("Audit Date", a->auditDate ? std::optional(auditDateText(*a->auditDate)) : std::nullopt);
        add("Tenant", a->tenantName);
        add("Created By", a->createdByName);
        add("Created", a->createdAt ? std::optional(auditDateText(*a->createdAt)) : std::nullopt);
        add("Signature", a->signatureName);
        add("Signature Role", a->signatureRole);
    }
    // With no audit, rows is still empty, so syncing leaves no details from an earlier record.
    m_details->sync(rows);
    m_tree->show(audit() ? audit()->auditData : std::nullopt);
}

std::optional<QString> SecurityAuditDetailViewModel::dataText() const
{
    // hasData() checks both the audit and its findings, which the return below dereferences.
    if (!hasData())
        return std::nullopt;
    return toQString(audit()->auditData->dump(2));
}

void SecurityAuditDetailViewModel::copyData()
{
    const auto text = dataText();
    if (!text)
        return;
    DesktopServices::copyText(*text);
    if (services().messages)
        services().messages->show(QStringLiteral("Audit data copied"));
}

}  // namespace corvane
