#pragma once

#include "shell/server_connection.h"

#include <QDialog>

class QCheckBox;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace sms {
class SecretStore;
}

namespace ui {
class AEdit;
}

namespace shell {

// "تنظيمات اتصال به بانک اطلاعات": where this workstation keeps its books — files of the data
// folder, or a PostgreSQL server (address, port, catalog database, user, password). "آزمايش
// اتصال (F3)" tries the server and says what happened (and offers to create a missing catalog
// database); "ذخيره (F2)" writes server.ini in the data folder and, when asked, the password to
// the desktop's secret store. The new place is used from the next start of the books.
class ConnectionSettingsDialog final : public QDialog {
    Q_OBJECT
public:
    ConnectionSettingsDialog(QString dataFolder, const sms::SecretStore& secrets, QWidget* parent = nullptr);

    // The dialog, modal, with why it was opened (e.g. the server did not answer at start-up);
    // what the user saved (the password as typed, kept or not), nothing when nothing was saved.
    static std::optional<ConnectionChoice> edit(const QString& dataFolder, const sms::SecretStore& secrets,
                                                const QString& why = {}, QWidget* parent = nullptr);

    // The choice as typed.
    ConnectionChoice choice() const;
    bool saved() const { return m_saved; }
    // A text shown under the settings until the next attempt; `detail` (the engine's words) is
    // its tool tip.
    void showOutcome(const QString& text, bool good, const QString& detail = {});

    void tryConnection();
    void save();

    QRadioButton* onThisComputerButton() const { return m_onThisComputer; }
    QRadioButton* onServerButton() const { return m_onServer; }
    ui::AEdit* hostBox() const { return m_host; }
    ui::AEdit* portBox() const { return m_port; }
    ui::AEdit* databaseBox() const { return m_database; }
    ui::AEdit* userBox() const { return m_user; }
    ui::AEdit* passwordBox() const { return m_password; }
    QCheckBox* keepBox() const { return m_keep; }
    QLabel* outcomeLabel() const { return m_outcome; }
    QPushButton* tryButton() const { return m_try; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* exitButton() const { return m_exit; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill(const ConnectionChoice& choice);
    void placeChosen();
    // The typed server settings when they can be used; otherwise the user is told why.
    std::optional<db::ServerSettings> typedServer();
    ConnectionTrial attempt(const db::ServerSettings& settings);

    QString m_dataFolder;
    const sms::SecretStore& m_secrets;
    QRadioButton* m_onThisComputer;
    QRadioButton* m_onServer;
    QGroupBox* m_serverBox;
    ui::AEdit* m_host;
    ui::AEdit* m_port;
    ui::AEdit* m_database;
    ui::AEdit* m_user;
    ui::AEdit* m_password;
    QCheckBox* m_keep;
    QLabel* m_outcome;
    QPushButton* m_try;
    QPushButton* m_save;
    QPushButton* m_exit;
    bool m_saved = false;
};

} // namespace shell
