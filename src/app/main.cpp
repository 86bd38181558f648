#include "shell/data_folder.h"
#include "shell/forms/tfmain.h"
#include "shell/program_state.h"
#include "shell/single_instance.h"
#include "ui/app_look.h"
#include "ui/prompt.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvaran"));
    QApplication::setOrganizationName(QStringLiteral("Kelvaran"));
    ui::applyApplicationLook(app);

    const shell::DataFolder data(shell::DataFolder::fromArguments(QApplication::arguments()));
    if (!data.ensureExists()) {
        ui::Prompt::current().error(QStringLiteral("پوشه داده ها ساخته نشد: ") + data.path());
        return 1;
    }
    shell::SingleInstance instance(data.lockFile());
    if (!instance.acquire()) {
        ui::Prompt::current().notice(shell::SingleInstance::alreadyRunningText(),
                                     shell::SingleInstance::alreadyRunningTitle());
        return 0;
    }

    shell::ProgramState state;
    shell::TFMain mainWindow(state);
    mainWindow.show();
    mainWindow.RefreshStatusBar();
    return app.exec();
}
