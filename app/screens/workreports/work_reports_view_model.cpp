/*
 * Describes work reports to the generic record list: the form fields, the columns and the delete
 * prompt. The field table is built once and shared. The constructor adds the tenant filter, fills
 * a ListSetup and passes both table and setup to setUpFamily() together with rowOf(), which turns
 * a report into display texts. The names in rowFields have to match the keys rowOf() returns.
 */
#include "work_reports_view_model.h"

namespace corvane {

namespace {

// Pairs each form field with a way to read it from a report: a member pointer where the value is
// used as it is, a function where it needs converting. The hours take a function because they are
// shown as text, and missing hours give an invalid QVariant.
RecordFields<WorkReport> buildFields()
{
    using Read = std::function<QVariant(const WorkReport&)>;
    return {QStringLiteral("Work Report"),
            {
                {text("title", "Title *").required("Title is required"), &WorkReport::title},
                {text("clientName", "Client name"), &WorkReport::clientName},
                {text("clientLocation", "Client location"), &WorkReport::clientLocation},
                {text("technicianName", "Technician name"), &WorkReport::technicianName},
                {multiline("descriptionText", "Description", 5), &WorkReport::descriptionText},
                {decimal("totalHours", "Total hours").asText(),
                 Read([](const WorkReport& r) { return r.totalHours ? QVariant(hoursText(*r.totalHours)) : QVariant(); })},
                {date("reportDate", "Report date").hint("Report date").padded().clearable().range([](QDate today) {
                     // The bounds are both a 1 January: with today in 2024 they are 2014-01-01 and
                     // 2034-01-01, so the rest of 2034 lies past the end.
                     return std::pair{QDate(today.year() - 10, 1, 1), QDate(today.year() + 10, 1, 1)};
                 }),
                 &WorkReport::reportDate},
                {tenant("tenantId", "Tenant").none("No tenant"), &WorkReport::tenantId},
                {text("signatureName", "Signature name").section("Signature"), &WorkReport::signatureName},
                {text("signatureRole", "Signature role"), &WorkReport::signatureRole},
                {email("signatureEmail", "Signature email"), &WorkReport::signatureEmail},
                {phone("signaturePhone", "Signature phone"), &WorkReport::signaturePhone},
                {text("signatureWebsite", "Signature website"), &WorkReport::signatureWebsite},
                {text("signatureVat", "Signature VAT"), &WorkReport::signatureVat},
            },
            420};
}

}  // namespace

const RecordFields<WorkReport>& workReportFields()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for its callers.
    static const RecordFields<WorkReport> fields = buildFields();
    return fields;
}

WorkReportsViewModel::WorkReportsViewModel(QObject* parent)
    : WorkReportsViewModel(AppServices::current(), parent)
{
}

WorkReportsViewModel::WorkReportsViewModel(const AppServices& services, QObject* parent)
    : RecordListViewModel(services, parent)
{
    addFilter(makeTenantFilter(services, this));
    ListSetup setup;
    setup.key = searchAndTenant;
    setup.rowFields = {"name", "client", "date", "hours"};
    setup.deleteTitle = QStringLiteral("Delete Work Report");
    setup.deleteQuestion = deleteQuestion(QStringLiteral("\"? This cannot be undone."));
    // The setup is moved away here, so it has to be complete before this call.
    setUpFamily<WorkReport>(workReportFields(), std::move(setup), &WorkReportsViewModel::rowOf);
}

QVariantMap WorkReportsViewModel::rowOf(const WorkReport& r)
{
    QStringList client;
    // Missing and blank parts are left out, so no stray separator appears: "A" with a blank
    // location gives "A", with "B" it gives "A · B". Trimming serves the test only; the text
    // itself is kept untrimmed.
    for (const auto& part : {r.clientName, r.clientLocation})
        if (part && !part->trimmed().isEmpty())
            client << *part;
    return {{"name", r.title},
            {"client", client.join(QStringLiteral(" · "))},
            {"date", r.reportDate ? r.reportDate->toLocal().dayMonthYear(true) : QStringLiteral("—")},
            {"hours", r.totalHours ? hoursText(*r.totalHours) + u'h' : QStringLiteral("—")}};
}

}  // namespace corvane
