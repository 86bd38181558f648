#include "ui/command_guard.h"

#include "db/error.h"
#include "ui/prompt.h"

#include <exception>

namespace ui {

bool Guarded(const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const db::Error& e) {
        ui::Prompt::current().error(e.message());
    } catch (const std::exception& e) {
        ui::Prompt::current().error(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace ui
