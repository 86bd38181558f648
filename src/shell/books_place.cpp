/*
 * Picks where this start finds the books by looping between a log-on attempt and the connection
 * settings window. The loop ends when a server takes the log-on, when no server is configured (the
 * files are used), or when the user gives up.
 */
#include "shell/books_place.h"

#include "db/error.h"
#include "session/server_settings_file.h"

namespace shell {

void RememberTyped(std::optional<db::ServerSettings>& typed, const std::optional<ConnectionChoice>& choice)
{
    if (choice)
        typed = choice->onServer ? std::optional(choice->server) : std::nullopt;
}

BooksPlace ChooseBooksPlace(QStringList& arguments, const QString& dataFolder, const BooksPlaceSteps& steps,
                            std::optional<db::ServerSettings>& typed)
{
    for (;;) {
        std::optional<db::ServerSettings> s =
            session::chooseServerSettings(arguments, dataFolder, steps.readSecret);
        if (!s)
            return {true, std::nullopt};
        // A password typed in the settings window during this run is kept only in `typed`; it is
        // reused for the same USER@HOST:PORT when the secret store had none.
        if (typed && s->password.isEmpty() &&
            session::serverPasswordKey(*typed) == session::serverPasswordKey(*s))
            s->password = typed->password;
        QString unreachable;
        try {
            if (const std::optional<db::ServerSettings> reached = steps.logOn(*s))
                return {true, reached};
            // The log-on returned nothing, meaning the user gave up, so `go` stays false.
            return {};
        } catch (const db::Error& e) {
            unreachable = e.message();
        }
        const std::optional<ConnectionChoice> saved = steps.editSettings(unreachable);
        if (!saved)
            return {};
        RememberTyped(typed, saved);
        arguments = session::withoutServerArgument(arguments);
    }
}

} // namespace shell
