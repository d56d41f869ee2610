#pragma once

#include "models/dashboard.h"
#include "state/async_state.h"
#include "state/provider.h"
#include "ui/app_services.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class ApiClient;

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
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(QVariantList ticketCards READ ticketCards NOTIFY contentChanged)
    Q_PROPERTY(QVariantList businessCards READ businessCards NOTIFY contentChanged)
    Q_PROPERTY(QVariantList dayCards READ dayCards NOTIFY contentChanged)
    Q_PROPERTY(QVariantList attention READ attention NOTIFY contentChanged)
    Q_PROPERTY(QVariantList recent READ recent NOTIFY contentChanged)
public:
    explicit DashboardViewModel(QObject* parent = nullptr);
    DashboardViewModel(const AppServices& services, QObject* parent = nullptr);

    // Loading shows while "Retry" loads again; a refresh keeps the data on screen.
    AsyncState* state() const { return m_state; }
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    bool wide() const;
    QVariantList ticketCards() const;
    QVariantList businessCards() const;
    QVariantList dayCards() const;
    QVariantList attention() const;
    QVariantList recent() const;

    // Pull-down refresh and "Retry".
    Q_INVOKABLE void refresh() { m_provider.invalidate(); }
    Q_INVOKABLE void openTicket(qint64 id);

signals:
    void contentChanged();
    void widthChanged();
    void layoutChanged();

private:
    const DashboardData* data() const { return m_provider.value().valueOrNull(); }

    AppServices m_services;
    Provider<DashboardData>& m_provider;
    AsyncState* m_state;
    Watch m_watch;
    qreal m_width = 0;
};

}  // namespace corvane
