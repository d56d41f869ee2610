#pragma once

#include "async/task.h"
#include "models/ticket.h"
#include "state/provider.h"
#include "ui/app_services.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace corvane {

class KeyedRowsModel;
class QuestionBridge;

// An administrator's selection of rows in the ticket list, and the changes it makes to many
// tickets at once. Each ticket gets its own request through the same calls as the row's own
// controls, a few at a time; a ticket that already has the asked value is left alone. When every
// answer is in, the tickets that changed leave the selection, the failed ones stay with the
// server's reason, and the list is loaded again once.
class TicketsSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the ticket list")
    Q_MOC_INCLUDE("state/keyed_rows_model.h")
    Q_MOC_INCLUDE("ui/question_bridge.h")
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(int count READ count NOTIFY selectionChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY selectionChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY runChanged)
    Q_PROPERTY(int answered READ answered NOTIFY runChanged)
    Q_PROPERTY(int total READ total NOTIFY runChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY runChanged)
    Q_PROPERTY(QString resultText READ resultText NOTIFY resultChanged)
    Q_PROPERTY(corvane::KeyedRowsModel* failures READ failures CONSTANT)
    Q_PROPERTY(corvane::QuestionBridge* questions READ questions CONSTANT)
public:
    // Requests of one bulk change that may wait for their answers at the same time.
    static constexpr int kMaxInFlight = 4;

    explicit TicketsSelection(const AppServices& services, QObject* parent = nullptr);
    ~TicketsSelection() override;

    // Off for everyone but administrators: nothing can be selected and the selection is empty.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // The loaded rows, in the list's order; selected tickets no longer among them are dropped.
    // `list` is what a finished change loads again.
    void setTickets(const QList<Ticket>& tickets, Provider<QList<Ticket>>* list);
    // The filter changed: another list, nothing of it is selected.
    void filterChanged();

    int count() const { return int(m_selected.size()); }
    bool isSelected(qint64 id) const { return m_selected.contains(id); }
    // The selected ids in the list's order.
    QList<qint64> selectedIds() const;
    QString countText() const;

    bool busy() const { return m_run.has_value(); }
    // Requests of the running change: answered so far, and in all (0 while none runs).
    int answered() const { return m_run ? m_run->answered : 0; }
    int total() const { return m_run ? m_run->total : 0; }
    // "Aggiornamento… 3 di 8"
    QString progressText() const;
    // What the last bulk change did ("3 ticket aggiornati, 1 non riuscito"); empty when none.
    QString resultText() const { return m_result; }
    // The tickets the last change could not change: "label" ("#12 · Printer down") and
    // "reason" (the server's words).
    KeyedRowsModel* failures() const { return m_failures; }
    QuestionBridge* questions() const { return m_questions; }

    // Ctrl+click and Space: in or out of the selection; the row becomes the anchor.
    Q_INVOKABLE void toggle(qint64 id);
    // Shift+click: adds every row from the anchor to `id`, either way; without an anchor, `id`
    // alone (and it becomes the anchor).
    Q_INVOKABLE void extendTo(qint64 id);
    // Ctrl+A: every loaded row.
    Q_INVOKABLE void selectAll();
    // Escape and the bar's close button: no selection and no report.
    Q_INVOKABLE void clear();
    Q_INVOKABLE void dismissResult();

    // The bar's actions: a value from a list, or a confirmation, then the change. Nothing while a
    // change runs.
    Q_INVOKABLE void pickStatus();
    Q_INVOKABLE void pickPriority();
    Q_INVOKABLE void deleteSelected();
    // The change itself, for every selected ticket whose value differs.
    Q_INVOKABLE void changeStatus(const QString& status);
    Q_INVOKABLE void changePriority(const QString& priority);

signals:
    void enabledChanged();
    void selectionChanged();
    void runChanged();
    void resultChanged();

private:
    enum class Kind { Status, Priority, Delete };
    struct Failure {
        int order;  // in the list, whatever order the answers came in
        qint64 id;
        QString label;
        QString reason;
    };
    struct Run {
        Kind kind = Kind::Status;
        QString value;
        QList<Ticket> tickets;  // to send, in the list's order
        int next = 0;  // the first not sent yet
        int total = 0;  // requests of the run
        int answered = 0;
        int inFlight = 0;
        QList<qint64> done;  // changed, or already as asked
        int unchanged = 0;
        QList<Failure> failed;
        Provider<QList<Ticket>>* list = nullptr;
    };

    QList<Ticket> selectedTickets() const;
    Task<> pick(Kind kind);
    Task<> confirmAndDelete();
    void start(Kind kind, const QString& value);
    void pump();
    void onAnswer(int order, std::optional<QString> failure);
    void finish();
    void setSelected(QSet<qint64> selected);

    AppServices m_services;
    bool m_enabled = false;
    QList<Ticket> m_tickets;
    Provider<QList<Ticket>>* m_list = nullptr;
    QSet<qint64> m_selected;
    std::optional<qint64> m_anchor;
    std::optional<Run> m_run;
    QString m_result;
    KeyedRowsModel* m_failures;
    QuestionBridge* m_questions;
};

}  // namespace corvane
