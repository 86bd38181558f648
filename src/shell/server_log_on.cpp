/*
 * Logs on to the server at start-up and asks for the password again while the server refuses it.
 * LogOnToServer calls steps.connect, which is ProbeServer by default, in a loop. Only a refused
 * log-on is caught; it is passed to steps.askPassword and tried again with the new password. After
 * success, the last typed password goes to the secret store if the user asked for that, and
 * steps.tell reports a failed write.
 */
#include "shell/server_log_on.h"

#include "db/engine_fault.h"
#include "db/error.h"
#include "db/postgres_engine.h"
#include "session/server_settings_file.h"
#include "sms/secret_store.h"

namespace shell {

using namespace Qt::StringLiterals;

void ProbeServer(const db::ServerSettings& settings)
{
    db::PostgresEngine(settings).catalogExists();
}

std::optional<db::ServerSettings> LogOnToServer(db::ServerSettings settings, const ServerLogOnSteps& steps,
                                                const sms::SecretStore& secrets)
{
    std::optional<ServerPasswordAnswer> typed;
    for (;;) {
        try {
            steps.connect(settings);
            break;
        } catch (const db::Error& refused) {
            // Any other error, such as no server answering, leaves the loop by being rethrown.
            if (!db::IsLoginRefused(refused.code()))
                throw;
            typed = steps.askPassword(settings, refused.message());
            if (!typed)
                return std::nullopt;
            // typed holds only the latest answer, so the keep choice made with an earlier, refused
            // password is dropped.
            settings.password = typed->password;
        }
    }
    // Only a password the server has taken is worth keeping.
    if (typed && typed->keep) {
        QString cause;
        // tell is optional; when it is not set, a failed write is silent.
        if (!secrets.write(session::serverPasswordKey(settings), typed->password, &cause) && steps.tell)
            steps.tell(PasswordNotKeptMessage(cause));
    }
    return settings;
}

QString ServerPasswordTitle()
{
    return u"رمز عبور سرور"_s;
}

QString ServerPasswordPrompt(const db::ServerSettings& settings)
{
    const QString user = settings.user.isEmpty() ? u"(کاربر سيستم)"_s : settings.user;
    return u"رمز عبور کاربر "_s + user + u" براي سرور "_s + settings.host + u':' +
           QString::number(settings.port) + u" را وارد کنيد:"_s;
}

QString KeepPasswordCaption()
{
    return u"رمز عبور در محل نگهداري رمزهاي اين کامپيوتر نگه داشته شود"_s;
}

QString PasswordNotKeptMessage(const QString& cause)
{
    QString text = u"سرور رمز عبور را پذيرفت ولي رمز در محل نگهداري رمزهاي اين کامپيوتر نگه داشته نشد؛ "
                   u"در شروع بعدي دوباره پرسيده مي شود."_s;
    if (!cause.isEmpty())
        text += u'\n' + cause;
    return text;
}

} // namespace shell
