/*
 * Holds the table of kelvaran-cli commands and the functions behind them. main finds a verb by
 * name in verbs(), checks the word count with acceptsArgumentCount, then calls its run with a
 * Context. Each function may therefore read its required arguments by index without checking. The
 * books are reached through books(c), the server's engine when Context::server is set and the data
 * folder's otherwise. Verbs that work on a company's tables open it through openCompany, which
 * refuses bad or absent names with a message.
 */
#include "app/cli_verbs.h"

#include "accounting/reconciliation.h"
#include "db/books.h"
#include "db/catalog.h"
#include "db/company_backup_engine.h"
#include "db/company_file_check.h"
#include "db/connection.h"
#include "db/engine.h"
#include "db/error.h"
#include "db/fiscal_years.h"
#include "db/postgres_backup.h"
#include "db/postgres_engine.h"
#include "db/schema_upgrade.h"
#include "foundation/jalali_calendar.h"
#include "session/program_state.h"
#include "shell/configuration_store.h"
#include "sms/channel.h"
#include "sms/delivery.h"
#include "sms/phone_export.h"
#include "sms/secret_store.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace cli {

using namespace Qt::StringLiterals;

void print(std::FILE* to, const QString& text)
{
    // Flushing after each line keeps the order of stdout and stderr lines when both go to the same
    // terminal or file.
    std::fputs(text.toUtf8().constData(), to);
    std::fputc('\n', to);
    std::fflush(to);
}

bool acceptsArgumentCount(const Verb& verb, qsizetype count)
{
    // Arguments not written as "[NAME]" are required. With {"COMPANY", "[YEAR]"}, one or two words
    // pass, and zero or three fail.
    const auto required = std::count_if(verb.arguments.cbegin(), verb.arguments.cend(),
                                        [](const QString& name) { return !name.startsWith(u'['); });
    return count >= required && count <= verb.arguments.size();
}

namespace {

// The company's file, or a message and nothing when the name cannot be one.
QString companyFile(const Context& c, const QString& dbName)
{
    // An empty result means the name was refused and the message is already printed. backup and
    // restore use the result only for this check.
    if (!db::Engine::isValidDbName(dbName)) {
        print(c.err, u"نام دفتر نادرست است: "_s + dbName);
        return {};
    }
    return c.engine.companyPath(dbName);
}

// The engine holding the books: the server's when there is one.
const db::Engine& books(const Context& c)
{
    if (c.server)
        return *c.server;
    return c.engine;
}

int listCompanies(const Context& c, const QStringList&)
{
    QHash<QString, QString> shownAs;
    // Without a catalog, every company is printed with an empty second column. Catalog entries are
    // matched to company names ignoring case. Only the engine's company names are printed, so an
    // entry with no database behind it does not appear.
    if (books(c).catalogExists()) {
        const db::Catalog catalog(books(c));
        for (const db::CatalogEntry& e : catalog.entries())
            shownAs.insert(e.dbName.toLower(), e.listText());
    }
    for (const QString& name : books(c).companyNames())
        print(c.out, name + u'\t' + shownAs.value(name.toLower()));
    return Success;
}

// Where backups come from and restores go: the server's databases when there is one.
db::BackupEngine backups(const Context& c)
{
    return db::BackupEngine(c.engine, c.server);
}

int backup(const Context& c, const QStringList& a)
{
    // The company must exist on the engine holding the books before any backup is written. The
    // byte count printed is the one write returns.
    if (companyFile(c, a.at(0)).isEmpty())
        return Failure;
    if (!books(c).companyExists(a.at(0))) {
        print(c.err, u"دفتر «"_s + a.at(0) + u"» پيدا نشد."_s);
        return Failure;
    }
    const qint64 bytes = backups(c).source(a.at(0)).write(a.at(1));
    print(c.out, a.at(1) + u'\t' + QString::number(bytes) + u" bytes"_s);
    return Success;
}

int verify(const Context& c, const QStringList& a)
{
    // With a server, FILE is checked as a server archive. Without one, it is checked in full as a
    // SQLite company file, and its layout stamp, year, size and business name are printed.
    if (c.server) {
        // A server's archive: read through pg_restore, the books' tables in it.
        const db::ServerBackup archive = db::checkServerBackup(*c.server, a.at(0));
        print(c.out, u"ok\tarchive\t"_s + QString::number(archive.tables) + u" tables\t"_s +
                         QString::number(archive.bytes) + u" bytes"_s);
        return Success;
    }
    const db::CompanyFileCheck check = db::checkCompanyFile(a.at(0), db::CheckDepth::Full);
    if (!check.ok()) {
        print(c.err, check.message);
        return Failure;
    }
    print(c.out, u"ok\tlayout "_s + check.stamp + u"\tyear "_s + check.year + u"\t"_s +
                     QString::number(check.bytes) + u" bytes\t"_s + check.businessName);
    return Success;
}

int restore(const Context& c, const QStringList& a)
{
    // Unlike backup, this checks only the name, not whether the company exists.
    if (companyFile(c, a.at(0)).isEmpty())
        return Failure;
    db::RestoreOptions options;
    options.workingDate = foundation::SystemDateJalali();
    options.now = QDateTime::currentDateTime();
    // Stages are reported only with --verbose. The callback captures `c` by reference, and it is
    // used only during the restore call below.
    if (c.verbose)
        options.stage = [&c](const QString& stage) { print(c.out, u"stage "_s + stage); };
    const db::RestoreOutcome r = backups(c).restore(a.at(0), a.at(1), options);
    if (!r.keptAside.isEmpty())
        print(c.out,
              (c.server ? u"previous database kept as "_s : u"previous file kept as "_s) + r.keptAside);
    print(c.out, db::restoreDoneText());
    return Success;
}

// Declared ahead because upgrade, which is defined first, calls it.
std::optional<db::Books> openCompany(const Context& c, const QString& dbName);

int upgrade(const Context& c, const QStringList& a)
{
    const std::optional<db::Books> books = openCompany(c, a.at(0));
    if (!books)
        return Failure;
    const db::UpgradeResult r = db::upgradeCompany(*books, {foundation::SystemDateJalali(), false});
    for (const QString& step : r.stepsRun)
        print(c.out, u"step: "_s + step);
    // stampBefore is empty for books that have no layout stamp yet, and it is printed as "(none)".
    print(c.out, u"layout "_s + (r.stampBefore.isEmpty() ? u"(none)"_s : r.stampBefore) + u" -> "_s +
                     r.stampAfter + u", "_s + QString::number(r.notesAdded) + u" change notes added"_s);
    return Success;
}

// The company opened for work on its current fiscal year.
std::optional<db::Books> openCompany(const Context& c, const QString& dbName)
{
    const QString path = companyFile(c, dbName);
    if (path.isEmpty())
        return std::nullopt;
    if (!books(c).companyExists(dbName)) {
        print(c.err, u"دفتر «"_s + dbName + u"» پيدا نشد."_s);
        return std::nullopt;
    }
    // requireOpenable checks only a file of the data folder, and it runs before the connection
    // opens it. The year suffix is then set to the company's current year, so callers work on that
    // year's tables.
    if (!c.server)
        db::requireOpenable(path);
    db::Books books(c.server ? c.server->openCompany(dbName) : db::Connection::openSqlite(path));
    books.setYearSuffix(db::readCurrentYear(books));
    return books;
}

// Delivers the SMS queue of the company through the channel its settings name.
int sendSms(const Context& c, const QStringList& a)
{
    // The verb table lists "send" as a required argument, so only its value is checked here. Any
    // other word gives exit 2.
    if (a.at(0) != u"send") {
        print(c.err, u"usage: sms send COMPANY"_s);
        return Usage;
    }
    const std::optional<db::Books> books = openCompany(c, a.at(1));
    if (!books)
        return Failure;
    session::Configuration config;
    shell::ConfigurationStore(*books).load(config);
    sms::SmsSettings settings = sms::SmsSettings::fromConfiguration(config);
    const bool needsPassword =
        settings.kind == sms::ChannelKind::WebService || settings.kind == sms::ChannelKind::Pattern;
    // The web-service and pattern channels need a panel password. An empty one in the settings is
    // filled from the secret store under the company's name.
    if (needsPassword && settings.password.isEmpty())
        settings.password = sms::panelPassword(sms::SecretStore(), a.at(1), {});
    const std::unique_ptr<sms::Channel> channel = sms::makeChannel(settings);
    const std::atomic_bool stop = false;
    const sms::DeliverySummary s =
        sms::deliverQueue(*books, *channel, stop, [&c](sms::Progress kind, const QString& text) {
            print(kind == sms::Progress::Error ? c.err : c.out, sms::progressLogText(kind, text));
        });
    print(c.out, u"sent "_s + QString::number(s.sent) + u", refused "_s + QString::number(s.refused) +
                     u", uncertain "_s + QString::number(s.uncertain + s.interrupted));
    // Success needs an opened queue with nothing refused and nothing uncertain. Interrupted
    // deliveries are counted with the uncertain ones above, but on their own they do not fail the
    // command. `stop` stays false, so delivery is never stopped from here.
    return s.opened && s.refused == 0 && s.uncertain == 0 ? Success : Failure;
}

int exportPhone(const Context& c, const QStringList& a)
{
    const std::optional<db::Books> books = openCompany(c, a.at(0));
    if (!books)
        return Failure;
    try {
        const std::atomic_bool stop = false;
        const sms::PhoneExportResult r = sms::writePhoneExport(
            *books, a.at(1), stop, [](int) {}, [](int) {});
        print(c.out, a.at(1) + u'\t' + QString::number(r.records) + u" records"_s);
    } catch (const std::runtime_error& e) {
        print(c.err, QString::fromStdString(e.what()));
        return Failure;
    }
    return Success;
}

// The consistency checks of the books, as the reconciliation screen shows them: exit 0 only when
// every check ran and none found anything.
int check(const Context& c, const QStringList& a)
{
    const std::optional<db::Books> opened = openCompany(c, a.at(0));
    if (!opened)
        return Failure;
    db::Books books = *opened;
    // Without YEAR, the company's current year is checked. A given YEAR must be a valid suffix
    // that the company has, or the command fails with exit 1.
    const QString year = a.size() > 1 ? a.at(1) : db::readCurrentYear(books);
    if (!db::isValidYearSuffix(year) || !db::yearExists(books, year)) {
        print(c.err, u"سال مالي "_s + year + u" در اين دفتر نيست."_s);
        return Failure;
    }
    books.setYearSuffix(year);
    const accounting::ReconciliationResult r = accounting::reconcile(books);
    for (const QString& line : r.lines)
        print(r.foundNothing ? c.out : c.err, line);
    for (const QString& failure : r.failures)
        print(c.err, failure);
    return r.clean() ? Success : Failure;
}

} // namespace

const QList<Verb>& verbs()
{
    // The table is built once, on the first call. Its order is the order of the help listing, and
    // the sms row lists "send" first so its usage line reads "sms send COMPANY".
    static const QList<Verb> table = {
        {u"companies"_s,
         {},
         u"list the company databases of the data folder and their catalog entries"_s,
         listCompanies},
        {u"backup"_s, {u"COMPANY"_s, u"FILE"_s}, u"write a checked backup of COMPANY to FILE"_s, backup},
        {u"verify"_s,
         {u"FILE"_s},
         u"check that FILE is a sound company file this program can open (with --server: a server backup)"_s,
         verify},
        {u"restore"_s,
         {u"COMPANY"_s, u"FILE"_s},
         u"replace COMPANY with the backup FILE (checked first; the previous file is kept aside)"_s,
         restore},
        {u"upgrade"_s, {u"COMPANY"_s}, u"bring COMPANY to this program's layout"_s, upgrade},
        {u"sms"_s, {u"send"_s, u"COMPANY"_s}, u"deliver the queued SMS messages of COMPANY"_s, sendSms},
        {u"export-phone"_s,
         {u"COMPANY"_s, u"FILE"_s},
         u"write the phone application's file (.hinfo) of COMPANY to FILE"_s,
         exportPhone},
        {u"check"_s,
         {u"COMPANY"_s, u"[YEAR]"_s},
         u"run the consistency checks of the books (the current year unless YEAR); exit 1 when one finds "
         u"something"_s,
         check},
    };
    return table;
}

} // namespace cli
