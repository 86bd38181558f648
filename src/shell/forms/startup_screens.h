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

private:
    QWidget* m_parent;
    std::function<void(const QString&, const QString&)> m_openRestore;
};

} // namespace shell
