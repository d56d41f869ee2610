#include "user_form.h"

#include "providers/ticket_providers.h"
#include "repositories/user_repository.h"

namespace corvane {

UserForm::UserForm(const AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_tenants(new TenantOptionsModel(services.tickets->tenants, QStringLiteral("No tenant"), this))
{
    connect(m_tenants, &QAbstractItemModel::modelReset, this, &UserForm::tenantChanged);
    connect(m_tenants, &OptionListModel::stateChanged, this, &UserForm::tenantChanged);
}

void UserForm::open(const std::optional<User>& user)
{
    ++m_session;
    m_user = user;
    m_email = user ? user->email : QString();
    m_name = user ? user->name.value_or(QString()) : QString();
    m_password.clear();
    m_role = user ? user->role : QStringLiteral("CUSTOMER");
    m_tenantId = user ? user->tenantId : std::nullopt;
    m_error.clear();
    m_busy = false;
    m_open = true;
    emit openedChanged();
    emit inputChanged();
    emit tenantChanged();
    emit stateChanged();
}

void UserForm::setEmail(const QString& text)
{
    if (text != m_email) {
        m_email = text;
        emit inputChanged();
    }
}

void UserForm::setName(const QString& text)
{
    if (text != m_name) {
        m_name = text;
        emit inputChanged();
    }
}

void UserForm::setPassword(const QString& text)
{
    if (text != m_password) {
        m_password = text;
        emit inputChanged();
    }
}

void UserForm::setRole(const QString& role)
{
    if (role != m_role) {
        m_role = role;
        emit inputChanged();
    }
}

int UserForm::tenantIndex() const
{
    return std::max(0, m_tenants->indexOf(m_tenantId));
}

void UserForm::chooseTenant(int row)
{
    if (row < 0 || row >= m_tenants->rowCount())
        return;
    m_tenantId = m_tenants->idAt(row);
    emit tenantChanged();
}

Json UserForm::changes() const
{
    Json out = Json::object();
    out["name"] = toStd(m_name.trimmed());
    out["role"] = toStd(m_role);
    out["email"] = toStd(m_email.trimmed().toLower());
    out["tenantId"] = m_tenantId ? Json(*m_tenantId) : Json(nullptr);
    if (!m_password.isEmpty())
        out["password"] = toStd(m_password);
    return out;
}

void UserForm::fail(const QString& text)
{
    m_error = text;
    m_busy = false;
    emit stateChanged();
}

void UserForm::dismiss()
{
    if (!m_open)
        return;
    m_open = false;
    emit openedChanged();
}

Task<> UserForm::submitNow()
{
    if (!m_open || m_busy)
        co_return;
    m_busy = true;
    m_error.clear();
    emit stateChanged();
    if (m_email.trimmed().isEmpty()) {
        fail(QStringLiteral("Email is required"));
        co_return;
    }
    if (isNew() && m_password.isEmpty()) {
        fail(QStringLiteral("Password is required"));
        co_return;
    }
    const quint64 session = m_session;
    UserRepository users(*m_services.api);
    try {
        if (isNew()) {
            const QString name = m_name.trimmed();
            Task<User> create = users.createUser(m_email.trimmed().toLower(),
                                                 name.isEmpty() ? std::nullopt : std::optional<QString>(name),
                                                 m_password, m_role, m_tenantId);
            co_await std::move(create);
        } else {
            Task<User> update = users.updateUser(m_user->id, changes());
            co_await std::move(update);
        }
    } catch (const TaskCancelled&) {
        throw;
    } catch (...) {
        if (session == m_session && m_open) {
            QString text = errorText(std::current_exception());
            if (const qsizetype at = text.indexOf(QStringLiteral("Exception: ")); at >= 0)
                text.remove(at, 11);
            fail(text);
        }
        co_return;
    }
    emit saved();
    if (session == m_session && m_open) {
        m_busy = false;
        m_open = false;
        emit stateChanged();
        emit openedChanged();
        emit finished(true);
    }
}

}  // namespace corvane
