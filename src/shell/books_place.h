#pragma once

#include "db/server_settings.h"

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
    // The connection settings window, opened with the reason; true when the user saved new ones.
    std::function<bool(const QString& why)> editSettings;
};

// The server of --server or server.ini when there is one, else the files. A server that cannot
// be reached opens the connection settings with the reason; what the user saves there is tried
// in turn, and wins over --server from then on (it is taken out of `arguments`).
BooksPlace ChooseBooksPlace(QStringList& arguments, const QString& dataFolder, const BooksPlaceSteps& steps);

} // namespace shell
