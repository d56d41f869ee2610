#pragma once

#include "screens/shell/switcher_rules.h"
#include "async/task.h"
#include "ui/app_services.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class KeyedRowsModel;

// Ctrl+K: type a ticket number, words of a title or the name of a screen, move with the arrow
// keys and open with Return. Screens come from the role's navigation, tickets from the ticket
// list (asked for each time the switcher opens; until it answers, screens alone are offered).
class QuickSwitcher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/keyed_rows_model.h")
    Q_PROPERTY(bool isAdmin READ isAdmin WRITE setAdmin NOTIFY resultsChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY openedChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY resultsChanged)
    // Rows: kind ("screen" or "ticket"), title, detail, icon; keyed by position.
    Q_PROPERTY(corvane::KeyedRowsModel* results READ results CONSTANT)
    Q_PROPERTY(int current READ current NOTIFY currentChanged)
public:
    explicit QuickSwitcher(QObject* parent = nullptr);
    QuickSwitcher(const AppServices& services, QObject* parent = nullptr);

    bool isAdmin() const { return m_admin; }
    void setAdmin(bool admin);
    bool isOpen() const { return m_open; }
    QString query() const { return m_query; }
    void setQuery(const QString& query);
    bool loading() const { return m_loading; }
    KeyedRowsModel* results() const { return m_results; }
    int current() const { return m_current; }

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    // Up (-1) or down (+1), wrapping at the ends.
    Q_INVOKABLE void move(int delta);
    Q_INVOKABLE void choose(int row) { setCurrent(row); }
    // Opens the current result (Return) and closes.
    Q_INVOKABLE void activate();

    // The ticket list, for tests to wait on.
    Task<> loadTickets();

signals:
    void openedChanged();
    void queryChanged();
    void resultsChanged();
    void currentChanged();

private:
    void refresh();
    void setCurrent(int row);

    AppServices m_services;
    bool m_admin = false;
    bool m_open = false;
    bool m_loading = false;
    QString m_query;
    QList<switcher::Entry> m_screens;  // the role's, made when the role is known
    QList<switcher::Entry> m_tickets;
    QList<switcher::Entry> m_shown;
    KeyedRowsModel* m_results;
    int m_current = -1;
    quint64 m_generation = 0;
};

}  // namespace corvane
