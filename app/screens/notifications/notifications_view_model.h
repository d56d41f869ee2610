#pragma once

#include "models/notification_options.h"
#include "state/async_state.h"
#include "state/keyed_rows_model.h"
#include "state/option_list_model.h"
#include "ui/app_services.h"

#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// What the server offers to send to and with: loaded once per run.
class NotificationOptionsSet {
public:
    explicit NotificationOptionsSet(ApiClient& api);
    Provider<NotificationOptions> options;
};

// "Pick from users & customers": the saved recipients filtered by a query (lower-cased, not
// trimmed; name or address), ticked ones in the order they were ticked, the selection first.
class RecipientPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the notifications view model")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(corvane::KeyedRowsModel* matches READ matches CONSTANT)
    Q_PROPERTY(int pickedCount READ pickedCount NOTIFY changed)
public:
    explicit RecipientPicker(QObject* parent = nullptr);

    void start(QList<NotificationRecipient> saved, QList<NotificationRecipient> selected);
    QString query() const { return m_query; }
    void setQuery(const QString& query);
    KeyedRowsModel* matches() const { return m_matches; }
    int pickedCount() const { return int(m_picked.size()); }
    const QList<NotificationRecipient>& picked() const { return m_picked; }

    // Ticks or unticks saved recipient `id` (its position among the saved ones).
    Q_INVOKABLE void toggle(qint64 id);

signals:
    void changed();

private:
    void refresh();

    QList<NotificationRecipient> m_saved;
    QList<NotificationRecipient> m_picked;
    QString m_query;
    KeyedRowsModel* m_matches;
};

// E-mail to recipients: the selection (saved people and typed addresses, each address once,
// ignoring case), an optional template, the subject and the message; sending reports how many
// went out. A reply that does not say so, or that sent nothing, is never taken for success.
class NotificationsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(corvane::AsyncState* state READ state CONSTANT)
    Q_PROPERTY(corvane::KeyedRowsModel* selected READ selected CONSTANT)
    Q_PROPERTY(QString selectionText READ selectionText NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSaved READ hasSaved NOTIFY optionsChanged)
    Q_PROPERTY(bool hasTemplates READ hasTemplates NOTIFY optionsChanged)
    Q_PROPERTY(corvane::OptionListModel* templates READ templates CONSTANT)
    Q_PROPERTY(int templateIndex READ templateIndex NOTIFY templateChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY textChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY textChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    Q_PROPERTY(corvane::RecipientPicker* picker READ picker CONSTANT)
public:
    explicit NotificationsViewModel(QObject* parent = nullptr);
    NotificationsViewModel(const AppServices& services, QObject* parent = nullptr);

    AsyncState* state() const { return m_state; }
    KeyedRowsModel* selected() const { return m_selectedRows; }
    const QList<NotificationRecipient>& selection() const { return m_selection; }
    // "No recipients selected", "1 recipient selected", "3 recipients selected".
    QString selectionText() const;
    bool hasSaved() const;
    bool hasTemplates() const;
    OptionListModel* templates() const { return m_templates; }
    int templateIndex() const;
    std::optional<qint64> templateId() const { return m_templateId; }
    QString address() const { return m_address; }
    void setAddress(const QString& text);
    QString subject() const { return m_subject; }
    void setSubject(const QString& text);
    QString message() const { return m_message; }
    void setMessage(const QString& text);
    bool sending() const { return m_sending; }
    RecipientPicker* picker() const { return m_picker; }

    // The typed address: added when it is one valid address (once), refused otherwise.
    Q_INVOKABLE void addAddress();
    Q_INVOKABLE void removeRecipient(qint64 id);
    Q_INVOKABLE void chooseTemplate(int row);
    // Opens the picker over the saved recipients with the current selection ticked.
    Q_INVOKABLE void openPicker();
    // Adds what the picker holds that is not selected yet; unticked ones stay selected.
    Q_INVOKABLE void confirmPicker();

    // What a send would carry now.
    Json body() const;
    Task<> sendNow();
    Q_INVOKABLE void send() { sendNow().withOwner(this).start(); }

signals:
    void optionsChanged();
    void selectionChanged();
    void templateChanged();
    void addressChanged();
    void textChanged();
    void sendingChanged();
    void pickerOpened();

private:
    const NotificationOptions* options() const;
    void addRecipient(const NotificationRecipient& recipient);
    void syncSelection();
    void refreshTemplates();
    void say(const QString& text, bool error) const;
    void clearForm();

    AppServices m_services;
    AsyncState* m_state;
    Provider<NotificationOptions>* m_options = nullptr;
    QList<NotificationRecipient> m_selection;
    QHash<QString, qint64> m_rowIds;  // by address key: rows keep their id while shown
    qint64 m_nextRowId = 1;
    KeyedRowsModel* m_selectedRows;
    OptionListModel* m_templates;
    std::optional<qint64> m_templateId;
    QString m_address;
    QString m_subject;
    QString m_message;
    bool m_sending = false;
    RecipientPicker* m_picker;
};

}  // namespace corvane
