/*
 * Runs a command, turns the exceptions it throws into error prompts, and returns whether the
 * command finished.
 */
#include "ui/command_guard.h"

#include "db/error.h"
#include "ui/prompt.h"

#include <exception>
#include <new>

namespace ui {

using namespace Qt::StringLiterals;

namespace {

void showFailure(const QString& what, const QString& cause)
{
    // With no name the cause is shown alone; otherwise the name is followed by "انجام نشد." and,
    // on the next line, the cause.
    ui::Prompt::current().error(what.isEmpty() ? cause : what + u" انجام نشد.\n"_s + cause);
}

} // namespace

bool Guarded(const std::function<void()>& command)
{
    return Guarded(QString(), command);
}

bool Guarded(const QString& what, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const db::Error& e) {
        showFailure(what, e.message());
    } catch (const std::bad_alloc&) {
        // std::bad_alloc is caught before std::exception, which it derives from, so it gets its
        // own Persian message. Exceptions of other types propagate.
        showFailure(what, u"حافظه کافی نیست."_s);
    } catch (const std::exception& e) {
        showFailure(what, QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace ui
