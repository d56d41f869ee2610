#include "gdpr_view_model.h"

#include "platform/desktop_services.h"
#include "repositories/gdpr_repository.h"
#include "repositories/user_repository.h"
#include "ui/messages.h"

#include <QColor>

namespace corvane {

namespace {
constexpr const char* kRed = "#B71C1C";
constexpr const char* kGreen = "#2E7D32";
}  // namespace

GdprViewModel::GdprViewModel(QObject* parent)
    : GdprViewModel(AppServices::current(), parent)
{
}

GdprViewModel::GdprViewModel(const AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_results(new KeyedRowsModel({"name", "email"}, this))
    , m_questions(new QuestionBridge(this))
{
}

void GdprViewModel::setSearch(const QString& text)
{
    if (text == m_search)
        return;
    m_search = text;
    emit searchChanged();
}

QString GdprViewModel::resultsText() const
{
    if (m_users.isEmpty())
        return {};
    return QString::number(m_users.size()) + (m_users.size() == 1 ? QStringLiteral(" result") : QStringLiteral(" results"));
}

QString GdprViewModel::exportTitle() const
{
    return m_selected ? QStringLiteral("Export — ") + m_selected->displayName() : QString();
}

QString GdprViewModel::exportedAt() const
{
    if (!m_export || !m_export->is_object() || !m_export->contains("exportedAt") || !m_export->at("exportedAt").is_string())
        return QStringLiteral("—");
    return toQString(m_export->at("exportedAt").get<std::string>());
}

QString GdprViewModel::exportText() const
{
    return m_export ? toQString(m_export->dump(2)) : QString();
}

const User* GdprViewModel::userOf(qint64 id) const
{
    for (const User& u : m_users)
        if (u.id == id)
            return &u;
    return nullptr;
}

void GdprViewModel::setResults(const QList<User>& users)
{
    m_users = users;
    QList<KeyedRowsModel::Row> rows;
    for (const User& u : users)
        rows.append({u.id, {{"name", u.displayName()}, {"email", u.email}}});
    m_results->sync(rows);
}

void GdprViewModel::say(const QString& text, const char* colour) const
{
    if (m_services.messages)
        m_services.messages->showColored(text, QColor(QString::fromLatin1(colour)));
}

Task<> GdprViewModel::runSearch()
{
    const QString query = m_search.trimmed();
    if (query.isEmpty())
        co_return;
    const quint64 run = ++m_searchRun;
    ++m_exportRun;  // an export still on its way belongs to the old results
    m_searching = true;
    m_error.clear();
    setResults({});
    m_export.reset();
    m_selected.reset();
    m_exporting = false;
    emit resultsChanged();
    emit exportChanged();
    UserRepository users(*m_services.api);
    try {
        Task<QList<User>> request = users.getUsers(query);
        const QList<User> found = co_await std::move(request);
        if (run != m_searchRun)
            co_return;  // a later search owns the list now
        setResults(found);
    } catch (const TaskCancelled&) {
        throw;
    } catch (...) {
        if (run != m_searchRun)
            co_return;
        m_error = errorText(std::current_exception());
    }
    m_searching = false;
    emit resultsChanged();
}

Task<> GdprViewModel::exportUser(qint64 id)
{
    const User* user = userOf(id);
    if (!user)
        co_return;
    const quint64 run = ++m_exportRun;
    m_selected = *user;
    m_exporting = true;
    m_export.reset();
    emit exportChanged();
    GdprRepository gdpr(*m_services.api);
    try {
        Task<Json> request = gdpr.exportUserData(id);
        Json reply = co_await std::move(request);
        if (run != m_exportRun)
            co_return;  // another person was picked meanwhile: this is not theirs
        m_export = std::move(reply);
    } catch (const TaskCancelled&) {
        throw;
    } catch (...) {
        if (run != m_exportRun)
            co_return;
        say(QStringLiteral("Export failed: ") + errorText(std::current_exception()), kRed);
    }
    m_exporting = false;
    emit exportChanged();
}

Task<> GdprViewModel::eraseUser(qint64 id)
{
    const User* user = userOf(id);
    if (!user)
        co_return;
    const QVariantMap question{{QStringLiteral("email"), user->email}};
    const QString kind = QStringLiteral("eraseUser");
    const QVariant answer = co_await m_questions->ask(kind, question);
    if (!answer.toBool())
        co_return;
    GdprRepository gdpr(*m_services.api);
    try {
        Task<> request = gdpr.eraseUser(id);
        co_await std::move(request);
    } catch (const TaskCancelled&) {
        throw;
    } catch (...) {
        say(QStringLiteral("Erase failed: ") + errorText(std::current_exception()), kRed);
        co_return;
    }
    say(QStringLiteral("User data erased successfully"), kGreen);
    ++m_searchRun;
    ++m_exportRun;
    setResults({});
    m_export.reset();
    m_selected.reset();
    m_exporting = false;
    m_searching = false;
    setSearch(QString());
    emit resultsChanged();
    emit exportChanged();
}

void GdprViewModel::copyJson()
{
    if (!m_export)
        return;
    DesktopServices::copyText(exportText());
    if (m_services.messages)
        m_services.messages->show(QStringLiteral("Copied to clipboard"));
}

}  // namespace corvane
