#pragma once

#include "screens/records/record_form.h"

namespace corvane {

// "Log Hours" on a project: the hours (a number above 0, a point as the separator), the work
// date (now, unless a day is picked: then its local midnight), for whom (administrators may
// log for another user; none is oneself) and a note. The body carries "hours", "note",
// "workDate" and, only for another user, "userId". The dialog stays open with its input until
// the server has taken the log; a refusal shows the reason.
class WorklogForm : public RecordForm {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A project page's form")
public:
    WorklogForm(const AppServices& services, QObject* parent = nullptr);

    // Opens the form for project `projectId`, the work date at the present moment.
    void openFor(qint64 projectId);

    QString title() const override { return QStringLiteral("Log Hours"); }
    QString submitLabel() const override { return QStringLiteral("Add"); }

protected:
    Task<> send(std::optional<qint64> id, Json body) override;

private:
    qint64 m_projectId = 0;
};

}  // namespace corvane
