#pragma once

#include "models/project.h"
#include "screens/records/record_detail_view_model.h"
#include "worklog_form.h"

#include "state/keyed_rows_model.h"

namespace corvane {

// A project's page: the overview (stats, budget bar, description, team, information rows) and
// its work logs (summary, rows with the paid toggle and delete, "Log Hours"). Every change made
// here loads the whole project again once it succeeds.
class ProjectDetailViewModel : public RecordDetailViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString memberCount READ memberCount NOTIFY recordChanged)
    Q_PROPERTY(QString hoursLogged READ hoursLogged NOTIFY recordChanged)
    Q_PROPERTY(QString budget READ budget NOTIFY recordChanged)
    Q_PROPERTY(bool showsBudgetBar READ showsBudgetBar NOTIFY recordChanged)
    Q_PROPERTY(double budgetUsage READ budgetUsage NOTIFY recordChanged)
    Q_PROPERTY(QString budgetPercent READ budgetPercent NOTIFY recordChanged)
    Q_PROPERTY(QString budgetTone READ budgetTone NOTIFY recordChanged)
    Q_PROPERTY(QString description READ description NOTIFY recordChanged)
    Q_PROPERTY(QString teamTitle READ teamTitle NOTIFY recordChanged)
    Q_PROPERTY(KeyedRowsModel* team READ team CONSTANT)
    Q_PROPERTY(QString manager READ manager NOTIFY recordChanged)
    Q_PROPERTY(QString tenantId READ tenantId NOTIFY recordChanged)
    Q_PROPERTY(QString created READ created NOTIFY recordChanged)
    Q_PROPERTY(QString logSummary READ logSummary NOTIFY recordChanged)
    Q_PROPERTY(KeyedRowsModel* logs READ logs CONSTANT)
    Q_PROPERTY(WorklogForm* logForm READ logForm CONSTANT)
public:
    explicit ProjectDetailViewModel(QObject* parent = nullptr);
    ProjectDetailViewModel(const AppServices& services, QObject* parent = nullptr);

    const Project* project() const { return record<Project>(); }

    QString memberCount() const;
    // The logged hours, one decimal.
    QString hoursLogged() const;
    // "13h" when a budget is set, else empty.
    QString budget() const;
    // A budget is set and hours are logged.
    bool showsBudgetBar() const;
    // Logged ÷ budget within 0 and 1 (a budget of 0 is full).
    double budgetUsage() const;
    QString budgetPercent() const;
    // "red" above 90 %, "amber" above 70 %, "primary" otherwise.
    QString budgetTone() const;
    QString description() const;
    QString teamTitle() const;
    KeyedRowsModel* team() const { return m_team; }
    QString manager() const;
    QString tenantId() const;
    QString created() const;
    // "3 entries • 12.5h total".
    QString logSummary() const;
    KeyedRowsModel* logs() const { return m_logs; }
    const KeyedRowsModel& logRows() const { return *m_logs; }
    WorklogForm* logForm() const { return m_logForm; }

    // The actions, awaitable for tests; the invokables start them for the page.
    Task<> togglePaidOf(qint64 logId);
    Task<> deleteLog(qint64 logId);

    Q_INVOKABLE void togglePaid(qint64 logId) { start(togglePaidOf(logId)); }
    Q_INVOKABLE void requestDeleteLog(qint64 logId) { start(deleteLog(logId)); }
    Q_INVOKABLE void logHours();

protected:
    void updateRecord() override;

private:
    void start(Task<> task);
    const ProjectWorkLog* logOf(qint64 logId) const;

    KeyedRowsModel* m_team;
    KeyedRowsModel* m_logs;
    WorklogForm* m_logForm;
};

}  // namespace corvane
