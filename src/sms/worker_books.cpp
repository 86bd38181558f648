/*
 * Keeps the screen's connection opener and year suffix so that a worker thread can build Books of
 * its own on the same database.
 */
#include "sms/worker_books.h"

#include "db/connection.h"

namespace sms {

WorkerBooks::WorkerBooks(const db::Books& books)
    : m_open(books.connection().opener()), m_yearSuffix(books.yearSuffix())
{
}

db::Books WorkerBooks::open() const
{
    return db::Books(m_open(), m_yearSuffix);
}

} // namespace sms
