#pragma once

#include "models/media_library_item.h"
#include "net/api_client.h"
#include "screens/records/filter_choice.h"
#include "state/async_state.h"
#include "state/keyed_rows_model.h"
#include "ui/app_services.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The media library's loads, one cached per query (category and search) for the run.
class MediaLibraryLists {
public:
    explicit MediaLibraryLists(ApiClient& api);
    Family<Query, MediaResult, QueryHash> lists;
};

// The media library: search and category make the key; the grid's cards show a preview of
// images (the viewer opens on a tap), the category, the size and copy the file's address. The
// category filter offers the categories of the loaded result, and shows only once it loaded.
class MediaLibraryViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY keyChanged)
    Q_PROPERTY(corvane::AsyncState* state READ state CONSTANT)
    Q_PROPERTY(QString errorText READ errorText NOTIFY loaded)
    Q_PROPERTY(corvane::KeyedRowsModel* items READ items CONSTANT)
    Q_PROPERTY(corvane::FilterChoice* categoryFilter READ categoryFilter CONSTANT)
    Q_PROPERTY(bool showsCategories READ showsCategories NOTIFY loaded)
public:
    explicit MediaLibraryViewModel(QObject* parent = nullptr);
    MediaLibraryViewModel(const AppServices& services, QObject* parent = nullptr);

    QString search() const { return m_search; }
    void setSearch(const QString& text);
    // "q" when the text is not empty, then "category" when one is chosen.
    Query currentQuery() const;

    AsyncState* state() const { return m_state; }
    QString errorText() const;
    KeyedRowsModel* items() const { return m_items; }
    FilterChoice* categoryFilter() const { return m_category; }
    bool showsCategories() const;

    Q_INVOKABLE void refresh();
    // Puts the item's address on the clipboard and says "Asset URL copied to clipboard".
    Q_INVOKABLE void copyUrl(qint64 id);

signals:
    void keyChanged();
    void loaded();

private:
    void rebind();
    void sync();
    const MediaResult* result() const;

    AppServices m_services;
    QString m_search;
    AsyncState* m_state;
    KeyedRowsModel* m_items;
    ChoiceListModel* m_categories;
    FilterChoice* m_category;
    Provider<MediaResult>* m_entry = nullptr;
};

}  // namespace corvane
