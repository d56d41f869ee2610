#pragma once

#include "models/dashboard.h"
#include "state/async_state.h"
#include "state/provider.h"
#include "ui/app_services.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class ApiClient;
class KeyedRowsModel;

// One fetch of the dashboard.
Task<DashboardData> loadDashboard(ApiClient* api);

// The dashboard value: fetched once, kept for the run, fetched again only when invalidated.
struct DashboardProviders {
    explicit DashboardProviders(ApiClient& api);
    Provider<DashboardData> dashboard;
};

// The dashboard page: its state, and the cards and rows of its body.
class DashboardViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/keyed_rows_model.h")
    Q_PROPERTY(corvane::AsyncState* state READ state CONSTANT)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged)
    // Counters, each row a card (label, value, icon, colour), kept by position.
    Q_PROPERTY(corvane::KeyedRowsModel* ticketCards READ ticketCards CONSTANT)
    Q_PROPERTY(corvane::KeyedRowsModel* businessCards READ businessCards CONSTANT)
    Q_PROPERTY(corvane::KeyedRowsModel* dayCards READ dayCards CONSTANT)
    // Tickets kept by id: title and chips ({text, colour}).
    Q_PROPERTY(corvane::KeyedRowsModel* attention READ attention CONSTANT)
    // Tickets kept by id: title, status and colour.
    Q_PROPERTY(corvane::KeyedRowsModel* recent READ recent CONSTANT)
public:
    explicit DashboardViewModel(QObject* parent = nullptr);
    DashboardViewModel(const AppServices& services, QObject* parent = nullptr);

    // Loading shows while "Retry" loads again; a refresh keeps the data on screen.
    AsyncState* state() const { return m_state; }
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    bool wide() const;
    KeyedRowsModel* ticketCards() const { return m_ticketCards; }
    KeyedRowsModel* businessCards() const { return m_businessCards; }
    KeyedRowsModel* dayCards() const { return m_dayCards; }
    KeyedRowsModel* attention() const { return m_attention; }
    KeyedRowsModel* recent() const { return m_recent; }

    // Pull-down refresh and "Retry".
    Q_INVOKABLE void refresh() { m_provider.invalidate(); }
    Q_INVOKABLE void openTicket(qint64 id);

signals:
    void widthChanged();
    void layoutChanged();

private:
    const DashboardData* data() const { return m_provider.value().valueOrNull(); }
    // Brings the models to the data, the layout and the theme's colours.
    void show();

    AppServices m_services;
    Provider<DashboardData>& m_provider;
    AsyncState* m_state;
    KeyedRowsModel* m_ticketCards;
    KeyedRowsModel* m_businessCards;
    KeyedRowsModel* m_dayCards;
    KeyedRowsModel* m_attention;
    KeyedRowsModel* m_recent;
    Watch m_watch;
    qreal m_width = 0;
};

}  // namespace corvane
