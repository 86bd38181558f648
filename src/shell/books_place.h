#pragma once

#include "db/server_settings.h"
#include "shell/server_connection.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace shell {

// Where this start finds the books: the data folder's files, or a server that took the log-on.
struct BooksPlace {
    bool go = false; // false: the user gave up, the program ends
    std::optional<db::ServerSettings> server;
};

// What choosing the place needs from the desktop.
struct BooksPlaceSteps {
    // The secret store's password under a key; nothing when none is kept.
    std::function<std::optional<QString>(const QString& key)> readSecret;
    // The log-on to the server (LogOnToServer, asking the password while it is refused): the
    // settings it took, nothing when the user gave up; db::Error when the server was not reached.
    std::function<std::optional<db::ServerSettings>(const db::ServerSettings&)> logOn;
    // The connection settings window, opened with the reason; what the user saved, if anything.
    std::function<std::optional<ConnectionChoice>(const QString& why)> editSettings;
};

// The server of --server or server.ini when there is one, else the files. A server that cannot
// be reached opens the connection settings with the reason; what the user saves there is tried
// in turn, and wins over --server from then on (it is taken out of `arguments`). `typed` is the
// server last saved in the settings during this run: its password, typed there but not kept, is
// not asked for again.
BooksPlace ChooseBooksPlace(QStringList& arguments, const QString& dataFolder, const BooksPlaceSteps& steps,
                            std::optional<db::ServerSettings>& typed);

// `typed` after the settings window saved `choice`.
void RememberTyped(std::optional<db::ServerSettings>& typed, const std::optional<ConnectionChoice>& choice);

} // namespace shell
