#include "users_view_model.h"

#include "providers/user_providers.h"
#include "repositories/user_repository.h"
#include "screens/records/record_rows.h"
#include "ui/change.h"
#include "ui/messages.h"

#include <QColor>

namespace corvane {

UsersViewModel::UsersViewModel(QObject* parent)
    : UsersViewModel(AppServices::current(), parent)
{
}

UsersViewModel::UsersViewModel(const AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_state(new AsyncState(this))
    , m_rows(new KeyedRowsModel({"initial", "name", "email", "role", "admin"}, this))
    , m_form(new UserForm(services, this))
    , m_questions(new QuestionBridge(this))
{
    m_state->setEmptyTest([this] { return current().value().hasValue() && current().value().value().isEmpty(); });
    connect(m_state, &AsyncState::changed, this, &UsersViewModel::sync);
    // A save counts, also when its dialog was dismissed while it ran.
    connect(m_form, &UserForm::saved, this, &UsersViewModel::refresh);
    rebind();
}

Provider<QList<User>>& UsersViewModel::current() const
{
    return m_services.users->users(m_search.trimmed());
}

void UsersViewModel::setSearch(const QString& text)
{
    if (text == m_search)
        return;
    const bool sameKey = text.trimmed() == m_search.trimmed();
    m_search = text;
    if (!sameKey)
        rebind();
    emit keyChanged();
}

void UsersViewModel::rebind()
{
    m_state->bind(&current());
}

void UsersViewModel::sync()
{
    QList<KeyedRowsModel::Row> rows;
    if (current().value().hasValue())
        for (const User& u : current().value().value())
            rows.append({u.id,
                         {{"initial", record_rows::initialOf(u.displayName())},
                          {"name", u.displayName()},
                          {"email", u.email},
                          {"role", u.role},
                          {"admin", u.isAdmin()}}});
    m_rows->sync(rows);
}

const User* UsersViewModel::userOf(qint64 id) const
{
    if (!current().value().hasValue())
        return nullptr;
    for (const User& u : current().value().value())
        if (u.id == id)
            return &u;
    return nullptr;
}

void UsersViewModel::refresh()
{
    current().invalidate();
}

void UsersViewModel::edit(qint64 id)
{
    if (const User* u = userOf(id))
        m_form->open(*u);
}

Task<> UsersViewModel::deleteUser(qint64 id)
{
    const User* user = userOf(id);
    if (!user)
        co_return;
    Task<bool> confirm = confirmDelete(*m_questions, QStringLiteral("Delete user"),
                                       QStringLiteral("Delete ") + user->email + QStringLiteral("? This cannot be undone."));
    const bool confirmed = co_await std::move(confirm);
    if (!confirmed)
        co_return;
    UserRepository users(*m_services.api);
    Task<> removal = users.deleteUser(id);
    const ChangeTexts texts{{}, QString()};
    const MessageSink sink = [this](const QString& text, bool error) {
        if (!m_services.messages)
            return;
        if (error)
            m_services.messages->showColored(text, QColor(QStringLiteral("#B71C1C")));
        else
            m_services.messages->show(text);
    };
    const std::function<void()> reload = [this] { refresh(); };
    co_await applyChange(std::move(removal), texts, sink, reload);
}

}  // namespace corvane
