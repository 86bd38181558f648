/*
 * Backs the connection settings screen: it tests a set of server settings, creates the catalog
 * database, and reads and saves where this workstation keeps its books. TryServerConnection maps a
 * db::Error from the open onto a ConnectionOutcome with a Persian message, and the text helpers
 * build those messages around serverName. ReadConnectionChoice and SaveConnectionChoice pair the
 * data folder's settings file with the secret store. The secret store holds the password under
 * session::serverPasswordKey of the settings.
 */
#include "shell/server_connection.h"

#include "db/connection.h"
#include "db/engine_fault.h"
#include "db/error.h"
#include "db/postgres_engine.h"
#include "session/server_settings_file.h"
#include "sms/secret_store.h"

#include <QRegularExpression>

namespace shell {

using namespace Qt::StringLiterals;

namespace {

// A Latin address kept left to right inside a Persian sentence.
QString serverName(const db::ServerSettings& settings)
{
    // U+202A and U+202C open and close a left-to-right embedding, so host:port keeps its order
    // inside the right-to-left guillemets; host db1 with port 5432 shows as «db1:5432».
    return u"«\u202a"_s + settings.host + u':' + QString::number(settings.port) + u"\u202c»"_s;
}

} // namespace

ConnectionTrial TryServerConnection(const db::ServerSettings& settings)
{
    try {
        // The opened connection is not kept; getting past this line without a throw is the whole
        // test.
        db::Connection::openPostgres(settings, settings.database);
        return {ConnectionOutcome::Reached, ReachedText(settings), {}};
    } catch (const db::Error& e) {
        // The tests run in this order and the first match wins. An error that matches none of them
        // becomes Refused, with the engine's message.
        if (db::IsLoginRefused(e.code()))
            return {ConnectionOutcome::LoginRefused, e.message(), e.engineText()};
        if (db::IsMissingDatabase(e.code()))
            return {ConnectionOutcome::NoCatalog, NoCatalogText(settings), e.engineText()};
        if (db::IsConnectionLost(e.code()))
            return {ConnectionOutcome::NoServer, NoServerText(settings), e.engineText()};
        return {ConnectionOutcome::Refused, e.message(), e.engineText()};
    }
}

void CreateServerCatalog(const db::ServerSettings& settings)
{
    db::PostgresEngine(settings).openCatalog();
}

ConnectionChoice ReadConnectionChoice(const QString& dataFolder, const sms::SecretStore& secrets)
{
    const session::ServerSettingsFile file(dataFolder);
    ConnectionChoice choice;
    // onServer depends only on whether the current file reads. server comes from remembered(), so
    // the last server is filled in even while the books are on this computer.
    choice.onServer = file.read().has_value();
    if (const std::optional<db::ServerSettings> last = file.remembered())
        choice.server = *last;
    // The secret store is asked only for settings that are set. A password found there also ticks
    // keepPassword.
    if (choice.server.isSet()) {
        if (const std::optional<QString> kept = secrets.read(session::serverPasswordKey(choice.server))) {
            choice.server.password = *kept;
            choice.keepPassword = true;
        }
    }
    return choice;
}

std::optional<QString> CheckServerSettings(const db::ServerSettings& settings)
{
    // A host is either a path starting with '/' with no blanks, or letters, digits, '.', '_', ':'
    // and '-'. A database name allows only ASCII letters, digits and '_'. The user may be empty
    // but may not contain blanks, '@', '/' or ':'.
    static const QRegularExpression hostForm(uR"re(^(/\S*|[A-Za-z0-9._:-]+)$)re"_s);
    static const QRegularExpression nameForm(u"^[A-Za-z0-9_]+$"_s);
    static const QRegularExpression userForm(uR"re(^[^\s@/:]*$)re"_s);
    if (settings.host.isEmpty())
        return u"نشاني سرور را وارد کنيد."_s;
    if (!hostForm.match(settings.host).hasMatch())
        return u"نشاني سرور نادرست است؛ نام يا نشاني IP سرور را بدون فاصله وارد کنيد."_s;
    if (settings.port <= 0 || settings.port > 65535)
        return u"درگاه سرور بايد عددي از 1 تا 65535 باشد."_s;
    if (!nameForm.match(settings.database).hasMatch())
        return u"نام پايگاه داده را با حروف انگليسي، رقم و _ وارد کنيد."_s;
    if (!userForm.match(settings.user).hasMatch())
        return u"نام کاربر سرور نبايد فاصله، @، / يا : داشته باشد."_s;
    return std::nullopt;
}

QString SaveConnectionChoice(const QString& dataFolder, const ConnectionChoice& choice,
                             const sms::SecretStore& secrets)
{
    const session::ServerSettingsFile file(dataFolder);
    // On this path the secret store is not touched; only the settings file is switched.
    if (!choice.onServer) {
        if (!file.useFiles())
            throw db::Error(u"تنظيمات اتصال در پوشه داده ها نوشته نشد: "_s + file.path());
        return {};
    }
    // The settings are checked before anything is written, so input that fails the check throws
    // and leaves the file as it was.
    if (const std::optional<QString> wrong = CheckServerSettings(choice.server))
        throw db::Error(*wrong);
    if (!file.write(choice.server))
        throw db::Error(u"تنظيمات اتصال در پوشه داده ها نوشته نشد: "_s + file.path());
    const QString key = session::serverPasswordKey(choice.server);
    // An empty password is handled like one not to be kept: its key is removed.
    if (!choice.keepPassword || choice.server.password.isEmpty()) {
        // A password not to be kept is not left behind from an earlier save either.
        secrets.remove(key);
        return {};
    }
    QString cause;
    // A failed secret write does not throw, because the settings are already saved. The user gets
    // a warning text instead, with the store's cause added when there is one.
    if (!secrets.write(key, choice.server.password, &cause))
        return SavedWithoutPasswordText(cause);
    return {};
}

QString SavedWithoutPasswordText(const QString& cause)
{
    QString text = u"تنظيمات اتصال ذخيره شد ولي رمز عبور در محل نگهداري رمزهاي اين کامپيوتر نگه داشته نشد؛ "
                   u"در شروع برنامه پرسيده مي شود."_s;
    if (!cause.isEmpty())
        text += u'\n' + cause;
    return text;
}

QString ReachedText(const db::ServerSettings& settings)
{
    return u"اتصال به سرور "_s + serverName(settings) + u" برقرار شد و پايگاه داده «"_s + settings.database +
           u"» روي آن هست."_s;
}

QString NoCatalogText(const db::ServerSettings& settings)
{
    return u"اتصال به سرور "_s + serverName(settings) + u" برقرار شد ولي پايگاه داده «"_s +
           settings.database + u"» روي آن نيست؛ مي توان آن را ساخت."_s;
}

QString CreateCatalogQuestion(const db::ServerSettings& settings)
{
    return u"پايگاه داده «"_s + settings.database + u"» روي سرور "_s + serverName(settings) +
           u" ساخته شود؟"_s;
}

QString CatalogCreatedText(const db::ServerSettings& settings)
{
    return u"پايگاه داده «"_s + settings.database + u"» روي سرور ساخته شد."_s;
}

QString NoServerText(const db::ServerSettings& settings)
{
    return u"در نشاني "_s + serverName(settings) +
           u" سروري پاسخ نداد؛ نشاني و درگاه سرور، روشن بودن آن و شبکه را بررسي کنيد."_s;
}

} // namespace shell
