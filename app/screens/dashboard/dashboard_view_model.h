#pragma once

#include "models/dashboard.h"
#include "state/provider.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class ApiClient;

// One fetch of the dashboard.
Task<DashboardData> loadDashboard(ApiClient* api);
// The dashboard value: fetched once, kept for the run, fetched again only when invalidated.
Provider<DashboardData>& dashboardProvider();

// The dashboard page: which state it shows and the cards and rows of its body.
class DashboardViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(bool wide READ wide NOTIFY widthChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(QVariantList ticketCards READ ticketCards NOTIFY changed)
    Q_PROPERTY(QVariantList businessCards READ businessCards NOTIFY changed)
    Q_PROPERTY(QVariantList dayCards READ dayCards NOTIFY changed)
    Q_PROPERTY(QVariantList attention READ attention NOTIFY changed)
    Q_PROPERTY(QVariantList recent READ recent NOTIFY changed)
public:
    explicit DashboardViewModel(QObject* parent = nullptr);
    DashboardViewModel(Provider<DashboardData>& provider, QObject* parent = nullptr);

    // "loading", "error" or "data"; a refresh keeps showing the data it has.
    QString view() const;
    bool refreshing() const { return m_provider.value().isLoading() && m_provider.value().hasValue(); }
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

signals:
    void changed();
    void widthChanged();

private:
    const DashboardData* data() const { return m_provider.value().valueOrNull(); }

    Provider<DashboardData>& m_provider;
    Watch m_watch;
    qreal m_width = 0;
};

}  // namespace corvane
