#pragma once

#include "db/server_settings.h"

#include <QString>

#include <functional>
#include <optional>

namespace sms {
class SecretStore;
}

namespace shell {

// The password the user typed when the server refused the log-on, and whether to keep it in the
// desktop's secret store once the server takes it.
struct ServerPasswordAnswer {
    QString password;
    bool keep = false;
};

// One attempt to log on to the server with these settings (it asks whether the catalog is
// there); a refusal throws db::Error.
void ProbeServer(const db::ServerSettings& settings);

// What the log-on to the server needs from the desktop (or the cli).
struct ServerLogOnSteps {
    // One attempt to reach the server with these settings; a refusal throws db::Error.
    std::function<void(const db::ServerSettings&)> connect = ProbeServer;
    // The password dialog, with the server's refusal; nothing when the user gives up.
    std::function<std::optional<ServerPasswordAnswer>(const db::ServerSettings&, const QString& refusal)>
        askPassword;
    // A message for the user (the password was taken but could not be kept).
    std::function<void(const QString&)> tell;
};

// Reaches the server at start-up. While it refuses the user name or password, the password is
// asked for and tried again; a typed password the server took goes to the secret store under
// session::serverPasswordKey when the user asked for it. The settings that reached the server,
// or nothing when the user gave up; any other refusal (no server, no network) is thrown.
std::optional<db::ServerSettings> LogOnToServer(db::ServerSettings settings, const ServerLogOnSteps& steps,
                                                const sms::SecretStore& secrets);

// The dialog's texts.
QString ServerPasswordTitle();                                    // "رمز عبور سرور"
QString ServerPasswordPrompt(const db::ServerSettings& settings); // which user on which server
QString KeepPasswordCaption(); // the check box: keep the password in the secret store
QString PasswordNotKeptMessage(const QString& cause);

} // namespace shell
