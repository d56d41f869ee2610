/*
 * Collects the hours for one project and adds them as a new work log. openFor stores the project's
 * id and send reads it later, so the form has to be opened through openFor: before that the id is
 * 0.
 */
#include "worklog_form.h"

#include "models/project.h"
#include "providers/auth_provider.h"
#include "support/timestamp.h"

namespace corvane {

namespace {

FormDescription worklogFields()
{
    FormDescription description{QStringLiteral("Work Log"),
                  {
                      decimal("hours", "Hours *").required().positive(),
                      date("workDate", "Work Date").range([](QDate) {
                          return std::pair{QDate(2000, 1, 1), QDate(2100, 1, 1)};
                      }),
                      user("userId", "Log for user").none("Myself", PickerLook::Bar).omitEmptyOnCreate(),
                      multiline("note", "Note", 2),
                  },
                  400,
                  {QStringLiteral("hours"), QStringLiteral("note"), QStringLiteral("workDate"),
                   QStringLiteral("userId")}};
    return description;
}

}  // namespace

WorklogForm::WorklogForm(const AppServices& services, QObject* parent)
    : RecordForm(services, worklogFields(), RecordCollection(*services.api, Project::endpoint()), parent)
{
}

void WorklogForm::openFor(qint64 projectId)
{
    m_projectId = projectId;
    // Only administrators log for somebody else.
    const bool admin = services().auth && services().auth->isAdmin();
    // Decided anew at each opening, so the field follows the current account; without an auth
    // service the user counts as no administrator.
    setHidden(QStringLiteral("userId"), !admin);
    open(std::nullopt, {{QStringLiteral("workDate"), QVariant::fromValue(Timestamp::now(false))}});
}

// The record id is ignored because openFor opens the form without one: a submit adds a log and
// never changes one. The local logs object stays alive in the coroutine until the add has
// finished.
Task<> WorklogForm::send(std::optional<qint64>, Json body)
{
    const NestedRows logs(*services().api, Project::endpoint(), QStringLiteral("worklogs"), QStringLiteral("logId"));
    co_await logs.add(m_projectId, std::move(body));
}

}  // namespace corvane
