#pragma once

#include "models/user.h"
#include "state/async_state.h"
#include "state/option_list_model.h"
#include "ui/app_services.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace corvane {

// The user dialog: e-mail, name, password (required for a new user; blank keeps the current
// one), role and tenant. Failures, the server's included, show inside the dialog, which stays
// open. A user whose tenant the directory does not list keeps that tenant unless another one is
// picked.
class UserForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The users screen's form")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY openedChanged)
    Q_PROPERTY(bool isNew READ isNew NOTIFY openedChanged)
    Q_PROPERTY(QString title READ title NOTIFY openedChanged)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY openedChanged)
    Q_PROPERTY(QString passwordLabel READ passwordLabel NOTIFY openedChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY inputChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY inputChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY inputChanged)
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY inputChanged)
    Q_PROPERTY(corvane::OptionListModel* tenants READ tenants CONSTANT)
    Q_PROPERTY(int tenantIndex READ tenantIndex NOTIFY tenantChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
public:
    explicit UserForm(const AppServices& services, QObject* parent = nullptr);

    // Opens for a new user (none) or for `user`.
    void open(const std::optional<User>& user);

    bool isOpen() const { return m_open; }
    bool isNew() const { return !m_user.has_value(); }
    QString title() const { return isNew() ? QStringLiteral("New User") : QStringLiteral("Edit User"); }
    QString submitLabel() const { return isNew() ? QStringLiteral("Create") : QStringLiteral("Save"); }
    QString passwordLabel() const
    {
        return isNew() ? QStringLiteral("Password *") : QStringLiteral("New password (leave blank to keep)");
    }
    QString email() const { return m_email; }
    void setEmail(const QString& text);
    QString name() const { return m_name; }
    void setName(const QString& text);
    QString password() const { return m_password; }
    void setPassword(const QString& text);
    QString role() const { return m_role; }
    void setRole(const QString& role);
    OptionListModel* tenants() const { return m_tenants; }
    // The entry of the form's tenant; 0 ("No tenant") when the directory does not have it.
    int tenantIndex() const;
    Q_INVOKABLE void chooseTenant(int row);
    std::optional<qint64> tenantId() const { return m_tenantId; }
    QString error() const { return m_error; }
    bool busy() const { return m_busy; }

    // What an edit sends now.
    Json changes() const;
    Task<> submitNow();
    Q_INVOKABLE void submit() { submitNow().withOwner(this).start(); }
    Q_INVOKABLE void dismiss();

signals:
    void openedChanged();
    void inputChanged();
    void tenantChanged();
    void stateChanged();
    // A save succeeded.
    void saved();
    void finished(bool result);

private:
    void fail(const QString& text);

    AppServices m_services;
    std::optional<User> m_user;
    QString m_email;
    QString m_name;
    QString m_password;
    QString m_role = QStringLiteral("CUSTOMER");
    std::optional<qint64> m_tenantId;
    TenantOptionsModel* m_tenants;
    QString m_error;
    bool m_busy = false;
    bool m_open = false;
    quint64 m_session = 0;
};

}  // namespace corvane
