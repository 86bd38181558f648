#pragma once

#include "shell/forms/startup.h"

class QWidget;

namespace shell {

// The start-up windows as the user sees them: each step shows its modal window.
class DialogStartUpScreens final : public StartUpScreens {
public:
    explicit DialogStartUpScreens(QWidget* parent = nullptr) : m_parent(parent) {}
    // What F5 of the database choice opens.
    void setRestoreOpener(std::function<void(const QString&, const QString&)> open)
    {
        m_openRestore = std::move(open);
    }

    void chooseCompany(session::ProgramState& state, CompanyCatalog& catalog) override;
    void confirmWorkingDate(session::ProgramState& state) override;
    bool logOn(session::ProgramState& state, Users& users, const ServiceCode& serviceCode) override;
    void fiscalYearAlarm(FiscalYearAlarm& alarm, const QString& workingDateYear) override;
    // What F3 of the database choice opens: the connection settings, true when saved.
    void setConnectionOpener(std::function<bool()> open) { m_openConnection = std::move(open); }
    bool connectionChanged() const override { return m_connectionChanged; }

private:
    QWidget* m_parent;
    std::function<void(const QString&, const QString&)> m_openRestore;
    std::function<bool()> m_openConnection;
    bool m_connectionChanged = false;
};

} // namespace shell
