#pragma once

// A record screen's services over a scripted local server, with the tenant directory already
// loaded (so the only requests a test sees are its screen's own).

#include "api_rig.h"
#include "provider_wait.h"
#include "providers/auth_provider.h"
#include "providers/ticket_providers.h"
#include "providers/user_providers.h"

#include <QList>

struct RecordsRig {
    ApiRig api;
    corvane::TicketProviders tickets{api.api};
    corvane::UserProviders users{api.api};
    corvane::AuthNotifier auth{api.storage};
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
        s.users = &users;
        s.auth = &auth;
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
    // Signs in as an administrator (or a customer): who may log hours for others.
    void signIn(bool admin)
    {
        const corvane::Json user{{"id", 1}, {"email", "admin@corvane.it"}, {"role", admin ? "ADMIN" : "CUSTOMER"}};
        corvane::runUntilDone(auth.login(QStringLiteral("token"), user));
    }
    // The user directory every user picker reads: an administrator, a second one, a customer.
    void serveUsers()
    {
        api.server.route("GET", "/api/users",
                         FakeResponse::json(200, R"([{"id":1,"email":"admin@corvane.it","name":"Admin","role":"ADMIN"},)"
                                                 R"({"id":2,"email":"marco@corvane.it","role":"ADMIN"},)"
                                                 R"({"id":5,"email":"anna@acme.example","name":"Anna","role":"CUSTOMER"}])"));
    }
    // The requests of `method` to `path`: "logId=11".
    QList<QByteArray> queriesOf(const QByteArray& method, const QByteArray& path) const
    {
        QList<QByteArray> out;
        for (const RecordedRequest& r : api.server.requests())
            if (r.method == method && r.path == path)
                out << r.query;
        return out;
    }
    corvane::Json bodyOf(const QByteArray& method, const QByteArray& path) const
    {
        for (auto it = api.server.requests().crbegin(); it != api.server.requests().crend(); ++it)
            if (it->method == method && it->path == path)
                return corvane::parseJson(it->body);
        return {};
    }
    corvane::Json lastBody() const
    {
        return corvane::parseJson(api.server.requests().constLast().body);
    }
};
