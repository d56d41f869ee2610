#pragma once

#include "fake_http_server.h"
#include "net/api_client.h"
#include "state/provider_registry.h"
#include "ui/app_services.h"
#include "ui/messages.h"
#include "session/secret_store.h"
#include "session/storage.h"

#include <QCoreApplication>
#include <QTemporaryDir>

// A client on a throw-away store, talking to a scriptable loopback server.
struct ApiRig {
    QTemporaryDir dir;
    corvane::Storage storage{dir.path(), std::make_unique<corvane::FileSecretStore>(dir.filePath("token"))};
    FakeHttpServer server;
    corvane::ApiClient api{server.baseUrl(), storage};
    corvane::ProviderRegistry providers{api};

    // View model services over this client: its own provider sets, the process-wide message bar.
    corvane::AppServices services() { return {.api = &api, .messages = &corvane::Messages::instance(), .providers = &providers}; }

    ~ApiRig()
    {
        // Requests still in flight unwind now, while their network manager is alive.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};
