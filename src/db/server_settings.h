#pragma once

#include <QString>

namespace db {

// Where a PostgreSQL server keeps the books: host (a name, an address, or the folder of a Unix
// socket), port, the catalog database (companies are databases named after it), the user and
// the password. The password is never written beside the rest.
struct ServerSettings {
    QString host;
    int port = 5432;
    QString database = QStringLiteral("kelvaran");
    QString user;
    QString password;

    bool isSet() const { return !host.isEmpty(); }
};

} // namespace db
