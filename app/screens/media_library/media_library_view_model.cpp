#include "media_library_view_model.h"

#include "platform/desktop_services.h"
#include "state/option_list_model.h"
#include "state/provider_registry.h"
#include "ui/messages.h"

namespace corvane {

namespace {

Task<MediaResult> loadMedia(ApiClient* api, Query query)
{
    const Json reply = co_await api->request("GET", QStringLiteral("/api/media-library"), std::move(query));
    co_return MediaResult::fromJson(reply);
}

}  // namespace

MediaLibraryLists::MediaLibraryLists(ApiClient& api)
    : lists([api = &api](const Query& query) { return loadMedia(api, query); })
{
}

MediaLibraryViewModel::MediaLibraryViewModel(QObject* parent)
    : MediaLibraryViewModel(AppServices::current(), parent)
{
}

MediaLibraryViewModel::MediaLibraryViewModel(const AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_state(new AsyncState(this))
    , m_items(new KeyedRowsModel({"name", "url", "isImage", "sizeLabel", "category"}, this))
    , m_categories(new ChoiceListModel({}, QStringLiteral("All categories")))
    , m_category(new FilterChoice(QStringLiteral("category"), m_categories, this))
{
    m_state->setEmptyTest([this] { return result() && result()->items.isEmpty(); });
    connect(m_state, &AsyncState::changed, this, &MediaLibraryViewModel::sync);
    connect(m_category, &FilterChoice::picked, this, &MediaLibraryViewModel::rebind);
    rebind();
}

void MediaLibraryViewModel::setSearch(const QString& text)
{
    if (text == m_search)
        return;
    m_search = text;
    rebind();
}

Query MediaLibraryViewModel::currentQuery() const
{
    Query query;
    query.addIfNotEmpty(QStringLiteral("q"), m_search);
    query.addIfNotEmpty(QStringLiteral("category"), m_category->value().toString());
    return query;
}

void MediaLibraryViewModel::rebind()
{
    Provider<MediaResult>* entry = &m_services.providers->get<MediaLibraryLists>().lists(currentQuery());
    if (entry != m_entry) {
        m_entry = entry;
        m_state->bind(entry);
    }
    emit keyChanged();
}

const MediaResult* MediaLibraryViewModel::result() const
{
    return m_entry && m_entry->value().hasValue() ? &m_entry->value().value() : nullptr;
}

void MediaLibraryViewModel::sync()
{
    QList<KeyedRowsModel::Row> rows;
    if (const MediaResult* r = result()) {
        for (const MediaLibraryItem& m : r->items)
            rows.append({m.id,
                         {{"name", m.name},
                          {"url", m.url},
                          {"isImage", m.isImage()},
                          {"sizeLabel", m.sizeLabel()},
                          {"category", m.category.value_or(QString())}}});
        QList<std::pair<QString, QString>> categories;
        for (const QString& c : r->categories)
            categories.append({c, c});
        m_categories->setChoices(categories);
    }
    m_items->sync(rows);
    emit loaded();
}

QString MediaLibraryViewModel::errorText() const
{
    return m_state->hasError() ? QStringLiteral("Error: ") + m_state->error() : QString();
}

bool MediaLibraryViewModel::showsCategories() const
{
    return result() && !result()->categories.isEmpty() && !m_state->loading();
}

void MediaLibraryViewModel::refresh()
{
    if (m_entry)
        m_entry->invalidate();
}

void MediaLibraryViewModel::copyUrl(qint64 id)
{
    const KeyedRowsModel::Row* row = m_items->find(id);
    if (!row)
        return;
    DesktopServices::copyText(row->values.value(QStringLiteral("url")).toString());
    if (m_services.messages)
        m_services.messages->show(QStringLiteral("Asset URL copied to clipboard"));
}

}  // namespace corvane
