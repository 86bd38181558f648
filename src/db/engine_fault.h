#pragma once

#include <QString>

class QSqlError;

namespace db {

// The engine's own words for a refusal: its detailed text, or the driver's when it gave none.
QString engineText(const QSqlError& error);

// The engine's result code of a refusal (SQLite's extended code where the driver gives it);
// 0 when it gave none.
int FaultCode(const QSqlError& error);

// The connection to a database server was lost (or never made): nothing of the statement was
// stored; the connection is opened again for the next statement.
bool IsConnectionLost(int code);
bool IsServerNotReached(int code);

// A connection to a server that could not be made at all (nobody answers at that address).
extern const int ServerNotReached;

// The server refused the user name or the password (or asked for a password none was given for).
bool IsLoginRefused(int code);

// A refusal that came from a database server (its disk, its files, its connection), not from
// a file of this computer: the user is told about the server.
bool IsServerFault(int code);

// The server has no database of the name asked for.
bool IsMissingDatabase(int code);

// A refusal of the values themselves (a constraint), as against the disk, the file or a lock.
bool IsDataFault(int code);

// What a user is told about a refusal, in Persian: the cause (full disk, read-only file, a book
// locked by another program, a text longer than its column, a missing account or item…).
// `engine` is the engine's text; only refusals with no cause a user could act on quote it.
QString FaultText(int code, const QString& engine);

} // namespace db
