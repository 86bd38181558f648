#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace db {
class PostgresEngine;
class SqliteEngine;
} // namespace db

namespace cli {

// What every verb gets: the data folder's engine, the server's when the books are on one, and
// where to write.
struct Context {
    const db::SqliteEngine& engine;
    bool verbose = false; // also print each stage of long work
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    const db::PostgresEngine* server = nullptr; // --server or the data folder's server.ini
};

// One command of kelvaran-cli. A new command is one more row of verbs() and its function.
struct Verb {
    QString name;
    QStringList arguments; // their names, for the usage line; "[NAME]" ones may be left out (last)
    QString help;          // one line, English
    int (*run)(const Context& context, const QStringList& arguments);
};

const QList<Verb>& verbs();

// Exit statuses.
inline constexpr int Success = 0;
inline constexpr int Failure = 1; // the work could not be done; the message says why
inline constexpr int Usage = 2;   // the command line was wrong

void print(std::FILE* to, const QString& text); // one line, UTF-8

// Whether `count` words fit the verb's arguments, the optional ones ("[NAME]") left out or given.
bool acceptsArgumentCount(const Verb& verb, qsizetype count);

} // namespace cli
