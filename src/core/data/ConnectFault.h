#pragma once

#include <QString>

// Plain Chinese explanations of why a connection could not be opened, with what
// the operator can do about it. The engine's own text follows in brackets where
// it helps whoever looks into the fault.
class TConnectFault {
  public:
    // The connection string is empty: nothing has been set up, or cfg.ini lost it.
    static QString NotConfigured();
    // What is wrong with an existing database file before the engine opens it: not a
    // database, cut short, or not writable; empty when nothing is found. Cheap: it
    // reads the 100-byte header and probes for writing, nothing more.
    static QString OfDatabaseFile(const QString& path);
    // The failure of a server connection, from the client library's text.
    static QString OfServer(const QString& host, int port, const QString& user,
                            const QString& engineText);
};
