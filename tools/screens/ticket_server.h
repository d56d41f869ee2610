#pragma once

// A seeded corvane-server for the ticket pictures, and sign-in of the process-wide session
// through the real API client and the server's outbox.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class TicketServer {
public:
    // Points the process-wide API client and store at a fresh server and folder; call before
    // anything reads them.
    TicketServer();
    ~TicketServer();

    bool running() const { return m_port != 0; }
    // Signs the process-wide session in as `email`.
    bool signIn(const QString& email);

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
};
