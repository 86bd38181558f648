#pragma once

#include "db/server_settings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace session {

// Where this workstation finds the books when they are on a PostgreSQL server: `server.ini` in
// the data folder (host, port, database, user — never the password, which goes to the desktop's
// secret store, or comes from PGPASSWORD / ~/.pgpass when there is none), or `--server
// [USER@]HOST[:PORT][/DATABASE]` on the command line, which wins over the file.
class ServerSettingsFile {
public:
    explicit ServerSettingsFile(const QString& dataFolder);

    QString path() const { return m_path; }
    // Nothing when the file is missing, names no host, or the books were moved back to this
    // computer: the books are files of the data folder.
    std::optional<db::ServerSettings> read() const;
    // The server last written, even when the books are on this computer now (for the settings
    // screen to offer again); nothing when none was ever written.
    std::optional<db::ServerSettings> remembered() const;
    // The books are on this server from the next start on. False when the file was not written.
    bool write(const db::ServerSettings& settings) const;
    // The books are files of the data folder from the next start on; the server is remembered.
    bool useFiles() const;

private:
    QString m_path;
};

// "[USER@]HOST[:PORT][/DATABASE]"; a HOST starting with "/" is the folder of a Unix socket.
// Nothing for a text that is not one.
std::optional<db::ServerSettings> parseServerArgument(const QString& text);

// The value after "--server" (or of "--server=…") among the program's arguments; empty when none.
QString serverArgument(const QStringList& arguments);
// The arguments without "--server …" / "--server=…".
QStringList withoutServerArgument(const QStringList& arguments);

// The server settings for this start: the command line's, else the data folder's file; the
// password from `readSecret` (the secret store) under serverPasswordKey when one is kept there.
std::optional<db::ServerSettings>
chooseServerSettings(const QStringList& arguments, const QString& dataFolder,
                     const std::function<std::optional<QString>(const QString& key)>& readSecret = {});

// The key the secret store keeps a server password under: "server/USER@HOST:PORT".
QString serverPasswordKey(const db::ServerSettings& settings);

} // namespace session
