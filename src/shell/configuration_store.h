#pragma once

#include "session/program_state.h"

#include "db/books.h"
#include <QString>

namespace shell {

// What blocks saving the settings form: the message and how it is shown.
struct SettingsCheck {
    bool ok = true;
    QString message;
    QString title;           // message box title when not a warning box
    int warningSeconds = -1; // >= 0: shown in the self-closing warning box
};

// Checks of the settings form, in the order the form applies them.
SettingsCheck CheckSettings(const session::Configuration& settings);
// Kinds 0 and 2 (sending through a phone on the local network) are no longer offered: 3 instead.
int EffectiveKindSend(int picked);

// The company's configuration row (`ac_t_nn$Config`) and web-service account
// (`pb_t_nn$SystemConfig`).
class ConfigurationStore {
public:
    explicit ConfigurationStore(const db::Books& db);

    // LoadPage: every configured value into `config`.
    void load(session::Configuration& config) const;
    // Writes the settings form's values (trimmed texts) in one transaction.
    void save(const session::Configuration& config);
    void clearBackgroundPicture();
    // The form-defaults command: every saved form and grid layout of every user.
    void resetLayouts();
    // The close stamp: the real calendar year when the main window closes.
    void writeCloseYear(const QString& year);
    // The header text of printed reports: T2 + " - " + T4.
    QString reportAddress() const;
    QString fiscalYearSuffix() const;

private:
    db::Books m_db;
};

} // namespace shell
