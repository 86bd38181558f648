#pragma once

#include "db/books.h"

#include <QString>

#include <functional>
#include <memory>

namespace db {
class Connection;
}

namespace sms {

// How a worker of this folder reaches the screen's books from its own thread: another connection
// to the same database, a file or a server's, and the same year. Made on the screen's thread,
// opened on the worker's (a connection belongs to the thread that opened it).
class WorkerBooks {
public:
    explicit WorkerBooks(const db::Books& books);

    // Throws db::Error when the database cannot be opened.
    db::Books open() const;

private:
    std::function<std::shared_ptr<db::Connection>()> m_open;
    QString m_yearSuffix;
};

} // namespace sms
