/*
 * Turns a loaded project into the texts, numbers and rows its page shows, and runs the actions on
 * its work logs. The getters compute from the current record on each call and return an empty or
 * zero value while there is none. updateRecord copies members and logs into two row models, which
 * also hold the busy mark of a log being changed. A saved log form refreshes the record, so new
 * hours arrive with the reload and are not inserted by hand.
 */
#include "project_detail_view_model.h"

#include "project_fields.h"
#include "screens/records/record_rows.h"
#include "state/keyed_rows_model.h"
#include "ui/change.h"

#include <algorithm>

namespace corvane {

namespace {

// WorklogForm::send spells out this same collection with the same two names, so a change here
// belongs there too.
NestedRows worklogs(const AppServices& services)
{
    return NestedRows(*services.api, Project::endpoint(), QStringLiteral("worklogs"), QStringLiteral("logId"));
}

}  // namespace

ProjectDetailViewModel::ProjectDetailViewModel(QObject* parent)
    : ProjectDetailViewModel(AppServices::current(), parent)
{
}

// The row models and the log form are created in the initializer list, so they exist before
// setUpFamily runs in the body; updateRecord writes to both models without a null check.
ProjectDetailViewModel::ProjectDetailViewModel(const AppServices& services, QObject* parent)
    : RecordDetailViewModel(services, parent)
    , m_team(new KeyedRowsModel({"initial", "name", "email", "role"}, this))
    , m_logs(new KeyedRowsModel({"hours", "user", "note", "date", "paid"}, this))
    , m_logForm(new WorklogForm(services, this))
{
    DetailSetup setup;
    setup.placeholderTitle = QStringLiteral("Project");
    setup.deleteTitle = QStringLiteral("Delete Project");
    setup.deleteQuestion = [](const QString& name) {
        return QStringLiteral("Delete \"") + name + QStringLiteral("\"? This action cannot be undone.");
    };
    setUpFamily<Project>(&projectFields(true), std::move(setup));
    connect(m_logForm, &RecordForm::saved, this, &RecordDetailViewModel::refresh);
}

QString ProjectDetailViewModel::memberCount() const
{
    return project() ? QString::number(project()->memberCount) : QString();
}

QString ProjectDetailViewModel::hoursLogged() const
{
    return project() ? oneDecimal(project()->loggedHours()) : QString();
}

// Tests whether a budget is present, not its value: a budget of 0 gives "0h", while none gives an
// empty text.
QString ProjectDetailViewModel::budget() const
{
    return project() && project()->budgetHours ? wholeHours(*project()->budgetHours) : QString();
}

bool ProjectDetailViewModel::showsBudgetBar() const
{
    return project() && project()->budgetHours && project()->loggedHours() > 0;
}

// showsBudgetBar has already established that a project and a budget exist, which is what allows
// the dereference below. 9 hours on a budget of 12 give 0.75, and 15 hours give 1 because of the
// clamp. A budget of 0 is answered before the division.
double ProjectDetailViewModel::budgetUsage() const
{
    if (!showsBudgetBar())
        return 0;
    const double budget = *project()->budgetHours;
    return budget <= 0 ? 1.0 : std::clamp(project()->loggedHours() / budget, 0.0, 1.0);
}

// Rounds half up: a usage of 0.625 becomes 62.5, then 63 after adding 0.5 and taking the floor,
// hence "63%".
QString ProjectDetailViewModel::budgetPercent() const
{
    return QString::number(std::floor(budgetUsage() * 100 + 0.5), 'f', 0) + u'%';
}

// Compares the unrounded usage, so text and tone can seem to differ at a limit: 0.904 reads "90%"
// yet is already "red", while exactly 0.9 is "amber".
QString ProjectDetailViewModel::budgetTone() const
{
    const double usage = budgetUsage();
    return usage > 0.9 ? QStringLiteral("red") : usage > 0.7 ? QStringLiteral("amber") : QStringLiteral("primary");
}

QString ProjectDetailViewModel::description() const
{
    return project() ? project()->description.value_or(QString()) : QString();
}

QString ProjectDetailViewModel::teamTitle() const
{
    return project() ? QStringLiteral("Team (%1)").arg(project()->members.size()) : QString();
}

QString ProjectDetailViewModel::manager() const
{
    return project() && project()->manager ? project()->manager->displayName() : QString();
}

QString ProjectDetailViewModel::tenantId() const
{
    return project() ? QString::number(project()->tenantId) : QString();
}

QString ProjectDetailViewModel::created() const
{
    return project() ? project()->createdAt.dayMonthYear(false) : QString();
}

QString ProjectDetailViewModel::logSummary() const
{
    if (!project())
        return {};
    return QStringLiteral("%1 entries • %2h total").arg(project()->workLogs.size()).arg(oneDecimal(project()->loggedHours()));
}

// Without a project both lists stay empty and are still synced, so the models are updated in that
// case too.
void ProjectDetailViewModel::updateRecord()
{
    QList<KeyedRowsModel::Row> team;
    QList<KeyedRowsModel::Row> logs;
    if (const Project* p = project()) {
        // Members have no id of their own: the user's id keys them.
        for (const ProjectMember& m : p->members)
            team.append({m.user.id,
                         {{"initial", record_rows::initialOf(m.user.displayName())},
                          {"name", m.user.displayName()},
                          {"email", m.user.email},
                          {"role", m.role}}});
        for (const ProjectWorkLog& log : p->workLogs)
            logs.append({log.id,
                         {{"hours", oneDecimal(log.hours) + u'h'},
                          {"user", log.user ? log.user->displayName() : QString()},
                          {"note", log.note.value_or(QString())},
                          {"date", log.workDate.dayMonthYear(false)},
                          {"paid", log.paid}}});
    }
    m_team->sync(team);
    m_logs->sync(logs);
}

// The pointer leads into the current record's own list, so it must not be used once that record
// may have been replaced, in particular after a co_await.
const ProjectWorkLog* ProjectDetailViewModel::logOf(qint64 logId) const
{
    if (const Project* p = project())
        for (const ProjectWorkLog& log : p->workLogs)
            if (log.id == logId)
                return &log;
    return nullptr;
}

void ProjectDetailViewModel::start(Task<> task)
{
    std::move(task).withOwner(this).start();
}

void ProjectDetailViewModel::logHours()
{
    if (project())
        m_logForm->openFor(project()->id);
}

Task<> ProjectDetailViewModel::togglePaidOf(qint64 logId)
{
    const ProjectWorkLog* log = logOf(logId);
    // A second tap while the first change runs is ignored.
    if (!log || m_logs->isBusy(logId))
        co_return;
    // The busy mark is set before the first suspension, so a second call for the same log meets it
    // in the check above. The new value is likewise read from the log before waiting: an unpaid
    // entry sends "paid" as true.
    m_logs->setBusy(logId, true);
    const Json body{{"paid", !log->paid}};
    Task<> patch = discardValue(worklogs(services()).update(project()->id, logId, body));
    co_await change(std::move(patch));
    m_logs->setBusy(logId, false);
}

// The question names the hours, such as "Delete this 2.5h entry?", and declining it ends the task
// before any request is built.
Task<> ProjectDetailViewModel::deleteLog(qint64 logId)
{
    const ProjectWorkLog* log = logOf(logId);
    if (!log)
        co_return;
    // Copied before the question is asked, because the record can be reloaded while the dialog is
    // open. After the wait only this copy and logId are used, never the log pointer.
    const qint64 projectId = project()->id;
    Task<bool> confirm = confirmDelete(*questions(), QStringLiteral("Delete Work Log"),
                                       QStringLiteral("Delete this %1h entry? This action cannot be undone.")
                                           .arg(oneDecimal(log->hours)));
    const bool confirmed = co_await std::move(confirm);
    if (!confirmed)
        co_return;
    Task<> removal = worklogs(services()).remove(projectId, logId);
    co_await change(std::move(removal));
}

}  // namespace corvane
