#pragma once

#include "db/books.h"

namespace testsupport {

// Makes the engine refuse the stores of `books` for a cause no row is to blame for, on either
// engine, until the object goes:
//   ReadOnly: the book is read-only (SQLite's query_only; the server's read-only transactions);
//   Full:     the disk is full (SQLite: no page beyond those the file has; the server: its
//             "disk full" refusal raised by a trigger on the year's journal lines);
//   Journal:  the year's journal lines take no new line (a trigger, on either engine), so a
//             store fails midway, after the rows it writes before its journal lines.
class ProvokedFault {
public:
    enum class Kind { ReadOnly, Full, Journal };

    ProvokedFault(const db::Books& books, Kind kind);
    ~ProvokedFault();
    ProvokedFault(const ProvokedFault&) = delete;
    ProvokedFault& operator=(const ProvokedFault&) = delete;

private:
    db::Books m_books;
    Kind m_kind;
};

} // namespace testsupport
