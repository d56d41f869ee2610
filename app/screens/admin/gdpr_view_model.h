#pragma once

#include "models/user.h"
#include "state/keyed_rows_model.h"
#include "ui/app_services.h"
#include "ui/question_bridge.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace corvane {

// GDPR tools: find a person, show the export of what the server holds about them, erase them
// after a confirmation. A reply that no longer matches what is on screen (a search overtaken by
// another, an export for a person no longer picked) is dropped.
class GdprViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY resultsChanged)
    Q_PROPERTY(QString error READ error NOTIFY resultsChanged)
    Q_PROPERTY(corvane::KeyedRowsModel* results READ results CONSTANT)
    Q_PROPERTY(QString resultsText READ resultsText NOTIFY resultsChanged)
    Q_PROPERTY(qint64 selectedId READ selectedId NOTIFY exportChanged)
    Q_PROPERTY(bool exporting READ exporting NOTIFY exportChanged)
    Q_PROPERTY(bool hasExport READ hasExport NOTIFY exportChanged)
    Q_PROPERTY(QString exportTitle READ exportTitle NOTIFY exportChanged)
    Q_PROPERTY(QString exportedAt READ exportedAt NOTIFY exportChanged)
    Q_PROPERTY(QString exportText READ exportText NOTIFY exportChanged)
    Q_PROPERTY(corvane::QuestionBridge* questions READ questions CONSTANT)
public:
    explicit GdprViewModel(QObject* parent = nullptr);
    GdprViewModel(const AppServices& services, QObject* parent = nullptr);

    QString search() const { return m_search; }
    void setSearch(const QString& text);
    bool searching() const { return m_searching; }
    QString error() const { return m_error; }
    KeyedRowsModel* results() const { return m_results; }
    // "1 result", "3 results"; empty without results.
    QString resultsText() const;
    qint64 selectedId() const { return m_selected ? m_selected->id : 0; }
    bool exporting() const { return m_exporting; }
    bool hasExport() const { return m_export.has_value(); }
    // "Export — Anna Conti".
    QString exportTitle() const;
    QString exportedAt() const;
    // The whole export, indented by two spaces.
    QString exportText() const;
    QuestionBridge* questions() const { return m_questions; }

    Task<> runSearch();
    Task<> exportUser(qint64 id);
    Task<> eraseUser(qint64 id);
    Q_INVOKABLE void find() { runSearch().withOwner(this).start(); }
    Q_INVOKABLE void showExport(qint64 id) { exportUser(id).withOwner(this).start(); }
    Q_INVOKABLE void requestErase(qint64 id) { eraseUser(id).withOwner(this).start(); }
    Q_INVOKABLE void copyJson();

signals:
    void searchChanged();
    void resultsChanged();
    void exportChanged();

private:
    const User* userOf(qint64 id) const;
    void setResults(const QList<User>& users);
    void say(const QString& text, const char* colour) const;

    AppServices m_services;
    QString m_search;
    bool m_searching = false;
    QString m_error;
    QList<User> m_users;
    KeyedRowsModel* m_results;
    std::optional<User> m_selected;
    bool m_exporting = false;
    std::optional<Json> m_export;
    quint64 m_searchRun = 0;
    quint64 m_exportRun = 0;
    QuestionBridge* m_questions;
};

}  // namespace corvane
