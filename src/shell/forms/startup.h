#pragma once

#include "db/books.h"
#include <QString>

#include <functional>

namespace session {
class ProgramState;
}

namespace shell {

class CompanyCatalog;
class FiscalYearAlarm;
class ServiceCode;
class MainWindow;
class Users;

// The windows of the start-up sequence. The program shows the real windows; tests script them.
class StartUpScreens {
public:
    virtual ~StartUpScreens() = default;
    // The database choice; leaves the chosen company in the state (empty for none).
    virtual void chooseCompany(session::ProgramState& state, CompanyCatalog& catalog) = 0;
    virtual void confirmWorkingDate(session::ProgramState& state) = 0;
    // True on a successful log-on (the state then holds user, operator and role).
    virtual bool logOn(session::ProgramState& state, Users& users, const ServiceCode& serviceCode) = 0;
    virtual void fiscalYearAlarm(FiscalYearAlarm& alarm, const QString& workingDateYear) = 0;
    // The user saved new connection settings during the database choice: the start-up ends
    // quietly and begins again on the new place of the books.
    virtual bool connectionChanged() const { return false; }
};

// Steps that later parts of the program add to the start-up; each runs when set.
struct StartUpHooks {
    std::function<void()> afterLogOn;          // the daily backup
    std::function<void()> upgradeSchema;       // after the menu list is registered
    std::function<void()> openReminders;       // undone reminders
    std::function<void()> openUnpassedCheques; // unpassed issued cheques
    std::function<void()> openNewFeatures;     // when the upgrade brought change notes
};

// The start-up sequence, in its order: database choice, working date, log-on, fiscal year,
// menu list, checks, fiscal-year alarm, configuration, rights, background and status bar.
class StartUp {
public:
    using OpenCompany = std::function<db::Books(const QString& dbName)>;

    StartUp(session::ProgramState& state, CompanyCatalog& catalog, OpenCompany openCompany,
            StartUpScreens& screens, const ServiceCode& serviceCode);

    void setHooks(StartUpHooks hooks) { m_hooks = std::move(hooks); }
    // Runs every step; false when the program must end (no company, no log-on, unusable books).
    bool run(MainWindow& main);
    const db::Books& books() const { return m_db; }

    static QString noCompanyText(); // "هيچ دفتري انتخاب نشد."

private:
    void runChecks();
    void applyConfiguration(MainWindow& main);

    session::ProgramState& m_state;
    CompanyCatalog& m_catalog;
    OpenCompany m_openCompany;
    StartUpScreens& m_screens;
    const ServiceCode& m_serviceCode;
    StartUpHooks m_hooks;
    db::Books m_db;
};

} // namespace shell
