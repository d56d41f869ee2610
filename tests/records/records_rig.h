#pragma once

// A record screen's services over a scripted local server, with the tenant directory already
// loaded (so the only requests a test sees are its screen's own).

#include "api_rig.h"
#include "provider_wait.h"
#include "providers/ticket_providers.h"

#include <QList>

struct RecordsRig {
    ApiRig api;
    corvane::TicketProviders tickets{api.api};
    corvane::Watch directory;

    explicit RecordsRig(QByteArray tenants = R"([{"id":3,"url":"acme","name":"Acme"},{"id":4,"url":"","name":"Borealis"}])")
    {
        api.server.enqueue(FakeResponse::json(200, std::move(tenants)));
        directory = watchSettled(tickets.tenants);
        api.server.clearRequests();
    }

    corvane::AppServices services()
    {
        corvane::AppServices s = api.services();
        s.tickets = &tickets;
        return s;
    }
    FakeHttpServer& server() { return api.server; }

    // The queries of the GET requests to `path`, in order.
    QList<QByteArray> listQueries(const QByteArray& path) const
    {
        QList<QByteArray> out;
        for (const RecordedRequest& r : api.server.requests())
            if (r.method == "GET" && r.path == path)
                out << r.query;
        return out;
    }
    // The requests that change something: "POST /api/customers", "DELETE /api/customers/7".
    QList<QByteArray> changes() const
    {
        QList<QByteArray> out;
        for (const RecordedRequest& r : api.server.requests())
            if (r.method != "GET")
                out << r.method + ' ' + r.path;
        return out;
    }
    corvane::Json lastBody() const
    {
        return corvane::parseJson(api.server.requests().constLast().body);
    }
};
