#include "shell/books_place.h"

#include "db/error.h"
#include "session/server_settings_file.h"

namespace shell {

BooksPlace ChooseBooksPlace(QStringList& arguments, const QString& dataFolder, const BooksPlaceSteps& steps)
{
    for (;;) {
        const std::optional<db::ServerSettings> s =
            session::chooseServerSettings(arguments, dataFolder, steps.readSecret);
        if (!s)
            return {true, std::nullopt};
        QString unreachable;
        try {
            if (const std::optional<db::ServerSettings> reached = steps.logOn(*s))
                return {true, reached};
            return {};
        } catch (const db::Error& e) {
            unreachable = e.message();
        }
        if (!steps.editSettings(unreachable))
            return {};
        arguments = session::withoutServerArgument(arguments);
    }
}

} // namespace shell
