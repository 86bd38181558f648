#pragma once

#include "db/books.h"
#include "shell/forms/year_dialog.h"

#include <QString>

#include <functional>
#include <memory>

namespace session {
class ProgramState;
}

namespace shell {

class MainWindow;

// The year window's answer: the year (empty when cancelled) and "اين سال ذخيره شود".
struct YearAnswer {
    QString year;
    bool saveAsDefault = false;
};

// The fiscal-year commands of the main window: "انتقال به سال مالي جديد" (N48), "تغيير سال مالي"
// (N55) and "حذف سال مالي" (N179). After a new year or a change of year every screen is closed and
// `yearChanged` receives the books on the new year, so the main window's commands use it.
class YearCommands {
public:
    using YearChanged = std::function<void(const db::Books& books)>;
    using AskYear =
        std::function<YearAnswer(YearDialog::Mode mode, const QStringList& years, const QString& year)>;

    YearCommands(MainWindow& main, session::ProgramState& state, db::Books books, QString dataFolder,
                 YearChanged yearChanged);

    void newYear();
    void changeYear();
    void deleteYear();

    // Tests answer the year window themselves.
    void setAskYear(AskYear ask) { m_askYear = std::move(ask); }

private:
    bool closeScreens();
    void moveTo(const db::Books& books);

    MainWindow& m_main;
    session::ProgramState& m_state;
    db::Books m_books;
    QString m_dataFolder;
    YearChanged m_yearChanged;
    AskYear m_askYear;
};

// Registers the three commands. Returns them, kept alive by the window's commands.
std::shared_ptr<YearCommands> InstallYearCommands(MainWindow& main, session::ProgramState& state,
                                                  const db::Books& books, const QString& dataFolder,
                                                  YearCommands::YearChanged yearChanged);

} // namespace shell
