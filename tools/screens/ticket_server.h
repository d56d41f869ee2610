#pragma once

// A seeded corvane-server for the ticket pictures, and sign-in of the process-wide session
// through the real API client and the server's outbox.

#include "dev_server.h"

#include "support/json.h"

#include <QHash>
#include <QString>
#include <QTemporaryDir>

class TicketServer {
public:
    // Points the process-wide API client and store at a fresh server and folder; call before
    // anything reads them.
    TicketServer();

    bool running() const { return m_server.ok(); }
    // Signs the process-wide session in as `email`: with a mailed code the first time, with the
    // session that gave after (the server keeps a code asked for again within a minute).
    bool signIn(const QString& email);

private:
    QHash<QString, std::pair<QString, corvane::Json>> m_sessions;  // token and user, by address
    DevServer m_server;
    QTemporaryDir m_config;
};
