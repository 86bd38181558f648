// kelvaran-cli: work on the books without a screen (backups, checks, restores, upgrades).
#include "app/cli_verbs.h"

#include "db/engine.h"
#include "db/error.h"
#include "db/postgres_engine.h"
#include "session/server_settings_file.h"
#include "shell/data_folder.h"
#include "sms/secret_store.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QString usageLine(const cli::Verb& verb)
{
    return u"  "_s + (QStringList{verb.name} + verb.arguments).join(u' ');
}

void printHelp(std::FILE* to)
{
    cli::print(to,
               u"usage: kelvaran-cli [--data-dir DIR] [--server [USER@]HOST[:PORT][/DATABASE]] [--verbose] "
               u"COMMAND [ARGUMENTS]"_s);
    cli::print(to, u""_s);
    cli::print(to, u"Commands:"_s);
    for (const cli::Verb& verb : cli::verbs())
        cli::print(to, usageLine(verb).leftJustified(30) + verb.help);
    cli::print(to, u""_s);
    cli::print(to, u"DIR is the data folder (the program's own when not given). COMPANY is the database"_s);
    cli::print(to, u"name of a company (\"Kelvaran1\"), as `companies` lists it."_s);
    cli::print(to, u"This help and the command results are in English; the messages about the books"_s);
    cli::print(to, u"(refusals and failures) are in Persian, as the program shows them."_s);
    cli::print(to, u"Exit status: 0 on success, 1 when the work failed, 2 for a wrong command line."_s);
}

// The words left after the options the tool itself reads.
QStringList withoutOptions(const QStringList& arguments, bool& verbose)
{
    QStringList words;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == u"--data-dir" || a == u"--server")
            ++i;
        else if (a == u"--verbose")
            verbose = true;
        else if (!a.startsWith(u"--data-dir=") && !a.startsWith(u"--server="))
            words.append(a);
    }
    return words;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"Kelvaran"_s);
    QCoreApplication::setOrganizationName(u"Kelvaran"_s);

    bool verbose = false;
    const QStringList words = withoutOptions(QCoreApplication::arguments(), verbose);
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
    if (!cli::acceptsArgumentCount(*verb, arguments.size())) {
        cli::print(stderr, u"usage:"_s + usageLine(*verb).mid(1));
        return cli::Usage;
    }

    const shell::DataFolder folder(shell::DataFolder::fromArguments(QCoreApplication::arguments()));
    const db::SqliteEngine engine(folder.path());
    std::optional<db::PostgresEngine> server;
    try {
        const QStringList args = QCoreApplication::arguments();
        if (!session::serverArgument(args).isEmpty() &&
            !session::parseServerArgument(session::serverArgument(args))) {
            cli::print(stderr, u"--server: expected [USER@]HOST[:PORT][/DATABASE]"_s);
            return cli::Usage;
        }
        const auto secret = [](const QString& key) { return sms::SecretStore().read(key); };
        if (const std::optional<db::ServerSettings> s =
                session::chooseServerSettings(args, folder.path(), secret))
            server.emplace(*s);
    } catch (const db::Error& e) {
        cli::print(stderr, e.message());
        return cli::Failure;
    }
    cli::Context context{engine, verbose};
    context.server = server ? &*server : nullptr;
    try {
        return verb->run(context, arguments);
    } catch (const db::Error& e) {
        cli::print(stderr, e.message());
        return cli::Failure;
    }
}
