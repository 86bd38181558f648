#pragma once

#include "db/server_settings.h"

#include <QString>

#include <optional>

namespace sms {
class SecretStore;
}

namespace shell {

// What one attempt to reach the books' server with a set of connection settings found.
enum class ConnectionOutcome {
    Reached,      // the server took the user and its catalog database is there
    NoCatalog,    // the server took the user, but the catalog database is not there (yet)
    LoginRefused, // the server refused the user name or the password
    NoServer,     // nothing answered at that address and port
    Refused,      // any other refusal; the message says which
};

struct ConnectionTrial {
    ConnectionOutcome outcome = ConnectionOutcome::Refused;
    QString message; // for the user, in Persian
    QString detail;  // the engine's own words, for whoever looks after the server
};

// Tries the settings once: opens the catalog database and closes it again.
ConnectionTrial TryServerConnection(const db::ServerSettings& settings);
// Creates the (empty) catalog database the settings name; the companies follow at start-up.
// Throws db::Error when the server refuses.
void CreateServerCatalog(const db::ServerSettings& settings);

// Where this workstation keeps its books, as the connection settings screen shows and saves it.
struct ConnectionChoice {
    bool onServer = false;
    db::ServerSettings server; // the last server, also while the books are on this computer
    bool keepPassword = false; // the password is (to be) kept in the desktop's secret store
};

// The choice as the data folder's server.ini and the secret store hold it now.
ConnectionChoice ReadConnectionChoice(const QString& dataFolder, const sms::SecretStore& secrets);

// Why the settings cannot be used as typed; nothing when they can.
std::optional<QString> CheckServerSettings(const db::ServerSettings& settings);

// Writes server.ini, and the password to the secret store (or takes it out of it when it is not
// to be kept). Throws db::Error when server.ini cannot be written; returns a warning for the
// user when the password could not be kept, empty otherwise.
QString SaveConnectionChoice(const QString& dataFolder, const ConnectionChoice& choice,
                             const sms::SecretStore& secrets);

// Texts of the screen and its outcomes.
QString ReachedText(const db::ServerSettings& settings);
QString NoCatalogText(const db::ServerSettings& settings);
QString CreateCatalogQuestion(const db::ServerSettings& settings);
QString CatalogCreatedText(const db::ServerSettings& settings);
QString NoServerText(const db::ServerSettings& settings);
QString SavedWithoutPasswordText(const QString& cause);

} // namespace shell
