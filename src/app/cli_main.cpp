// kelvaran-cli: work on the books without a screen (backups, checks, restores, upgrades).
#include "app/cli_verbs.h"

#include "db/engine.h"
#include "db/error.h"
#include "db/postgres_engine.h"
#include "session/server_settings_file.h"
#include "shell/data_folder.h"
#include "shell/server_log_on.h"
#include "sms/secret_store.h"

#include <QCoreApplication>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Two spaces, then the verb's name and its argument names, for example "  backup COMPANY FILE".
// main drops the first space when it puts this after "usage:".
QString usageLine(const cli::Verb& verb)
{
    return u"  "_s + (QStringList{verb.name} + verb.arguments).join(u' ');
}

void printHelp(std::FILE* to)
{
    cli::print(to, u"usage: kelvaran-cli [--data-dir DIR] [--server [USER@]HOST[:PORT][/DATABASE] "
                   u"[--password-stdin]] [--verbose] COMMAND [ARGUMENTS]"_s);
    cli::print(to, u""_s);
    cli::print(to, u"Commands:"_s);
    for (const cli::Verb& verb : cli::verbs())
        cli::print(to, usageLine(verb).leftJustified(30) + verb.help);
    cli::print(to, u""_s);
    cli::print(to, u"DIR is the data folder (the program's own when not given). COMPANY is the database"_s);
    cli::print(to, u"name of a company (\"Kelvaran1\"), as `companies` lists it."_s);
    cli::print(to, u"This help and the command results are in English; the messages about the books"_s);
    cli::print(to, u"(refusals and failures) are in Persian, as the program shows them."_s);
    cli::print(to, u"The server's password comes from the desktop's secret store, --password-stdin (the"_s);
    cli::print(to, u"first line of standard input), PGPASSWORD or ~/.pgpass; when the server still asks"_s);
    cli::print(to, u"for one, it is asked on the terminal, or the command fails without one."_s);
    cli::print(to, u"Exit status: 0 on success, 1 when the work failed, 2 for a wrong command line."_s);
}

struct Options {
    bool verbose = false;
    bool passwordFromStdin = false;
};

// The words left after the options the tool itself reads.
QStringList withoutOptions(const QStringList& arguments, Options& options)
{
    QStringList words;
    // The loop starts at 1 to skip the program's name. The values of --data-dir and --server,
    // given either as the next word or after '=', are dropped here. main reads them from the full
    // argument list instead. Any other word, including an unknown option, becomes a command word.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == u"--data-dir" || a == u"--server")
            ++i;
        else if (a == u"--verbose")
            options.verbose = true;
        else if (a == u"--password-stdin")
            options.passwordFromStdin = true;
        else if (!a.startsWith(u"--data-dir=") && !a.startsWith(u"--server="))
            words.append(a);
    }
    return words;
}

// One line of standard input; nothing at its end.
std::optional<QString> readLine()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return std::nullopt;
    // A trailing carriage return is removed, so a line ending in CRLF gives the same password as
    // one ending in LF.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromUtf8(line);
}

// A password typed on the terminal, not shown while typed; nothing when the user gave none.
std::optional<QString> askOnTerminal(const db::ServerSettings& s, const QString& refusal)
{
    cli::print(stderr, refusal);
    std::fputs(qPrintable(u"Password for "_s + (s.user.isEmpty() ? u"(login user)"_s : s.user) + u" on "_s +
                          s.host + u':' + QString::number(s.port) + u": "_s),
               stderr);
    std::fflush(stderr);
    termios shown{};
    // Echo is turned off only when the settings of standard input can be read, which fails when it
    // is not a terminal. TCSAFLUSH drops anything typed before the change. The old settings are
    // restored before the result is looked at, even when the read failed.
    const bool quiet = tcgetattr(STDIN_FILENO, &shown) == 0;
    if (quiet) {
        termios hidden = shown;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    }
    const std::optional<QString> typed = readLine();
    if (quiet)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &shown);
    std::fputs("\n", stderr);
    // An empty line counts as no answer, the same as the end of input.
    if (!typed || typed->isEmpty())
        return std::nullopt;
    return typed;
}

// The server once it takes the log-on. While it refuses the user name or password, the password
// is asked on a terminal (three times at most); without a terminal, or with the password given
// on standard input, the refusal ends the command with a message saying how to give one.
std::optional<db::ServerSettings> logOnToServer(const db::ServerSettings& settings, bool mayAsk)
{
    int asked = 0;
    shell::ServerLogOnSteps steps;
    steps.askPassword = [&](const db::ServerSettings& s,
                            const QString& refusal) -> std::optional<shell::ServerPasswordAnswer> {
        // `asked` counts the passwords typed. A refusal after three tries, or any refusal when
        // asking is not allowed, prints the refusal and gives no answer. The hint on how to give a
        // password is printed only when the settings carry no password, PGPASSWORD is unset and
        // asking is not allowed.
        if (!mayAsk || asked == 3) {
            cli::print(stderr, refusal);
            if (s.password.isEmpty() && qEnvironmentVariableIsEmpty("PGPASSWORD") && !mayAsk)
                cli::print(stderr,
                           u"kelvaran-cli: the server wants a password and none was found; give it with "
                           u"--password-stdin, PGPASSWORD or ~/.pgpass, or run the command on a terminal"_s);
            return std::nullopt;
        }
        ++asked;
        const std::optional<QString> typed = askOnTerminal(s, refusal);
        if (!typed)
            return std::nullopt;
        return shell::ServerPasswordAnswer{*typed, false};
    };
    // Nothing is kept from here: a password typed for one command is not stored.
    return shell::LogOnToServer(settings, steps, sms::SecretStore());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"Kelvaran"_s);
    QCoreApplication::setOrganizationName(u"Kelvaran"_s);

    Options options;
    const QStringList words = withoutOptions(QCoreApplication::arguments(), options);
    // With no command word, the help goes to stderr and the exit status is 2. When help is asked
    // for, it goes to stdout and the exit status is 0.
    if (words.isEmpty() || words.first() == u"--help" || words.first() == u"-h" || words.first() == u"help") {
        printHelp(words.isEmpty() ? stderr : stdout);
        return words.isEmpty() ? cli::Usage : cli::Success;
    }
    const auto verb = std::find_if(cli::verbs().cbegin(), cli::verbs().cend(),
                                   [&](const cli::Verb& v) { return v.name == words.first(); });
    if (verb == cli::verbs().cend()) {
        cli::print(stderr, u"unknown command: "_s + words.first() + u" (see --help)"_s);
        return cli::Usage;
    }
    const QStringList arguments = words.mid(1);
    // The word count is checked before the data folder or any server is touched, so a wrong
    // command line never leads to a log-on.
    if (!cli::acceptsArgumentCount(*verb, arguments.size())) {
        // usageLine starts with two spaces, and mid(1) keeps one, which gives "usage: backup
        // COMPANY FILE".
        cli::print(stderr, u"usage:"_s + usageLine(*verb).mid(1));
        return cli::Usage;
    }

    const shell::DataFolder folder(shell::DataFolder::fromArguments(QCoreApplication::arguments()));
    const db::SqliteEngine engine(folder.path());
    std::optional<db::PostgresEngine> server;
    try {
        const QStringList args = QCoreApplication::arguments();
        // A --server text that cannot be parsed is a command-line error (exit 2), reported before
        // any settings file or secret is read.
        if (!session::serverArgument(args).isEmpty() &&
            !session::parseServerArgument(session::serverArgument(args))) {
            cli::print(stderr, u"--server: expected [USER@]HOST[:PORT][/DATABASE]"_s);
            return cli::Usage;
        }
        const auto secret = [](const QString& key) { return sms::SecretStore().read(key); };
        std::optional<db::ServerSettings> s = session::chooseServerSettings(args, folder.path(), secret);
        // The first line of standard input is read, then replaces the password of the chosen
        // settings. With no server or no line, the command ends with exit 2.
        if (options.passwordFromStdin) {
            const std::optional<QString> given = readLine();
            if (!s || !given) {
                cli::print(stderr,
                           s ? u"--password-stdin: no password on standard input"_s
                             : u"--password-stdin: no server (--server or server.ini) to give it to"_s);
                return cli::Usage;
            }
            s->password = *given;
        }
        if (s) {
            // The password is asked on the terminal only when standard input is a tty and was not
            // already used for the password.
            const bool onTerminal = !options.passwordFromStdin && isatty(STDIN_FILENO) != 0;
            const std::optional<db::ServerSettings> reached = logOnToServer(*s, onTerminal);
            // A server whose log-on fails ends the command with exit 1. The data folder's engine
            // is not used in its place.
            if (!reached)
                return cli::Failure;
            server.emplace(*reached);
        }
    } catch (const db::Error& e) {
        cli::print(stderr, e.message());
        return cli::Failure;
    }
    cli::Context context{engine, options.verbose};
    // Without a server, context.server stays null and the verbs work on the data folder's SQLite
    // engine.
    context.server = server ? &*server : nullptr;
    try {
        // A verb reports its own refusals through Failure or Usage. A db::Error thrown inside it
        // is printed here and gives exit 1. No other exception is caught here.
        return verb->run(context, arguments);
    } catch (const db::Error& e) {
        cli::print(stderr, e.message());
        return cli::Failure;
    }
}
