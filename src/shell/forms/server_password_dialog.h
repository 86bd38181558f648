#pragma once

#include "db/server_settings.h"
#include "shell/server_log_on.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

// "رمز عبور سرور": asked when the server refuses the user name or password, at start-up. Shows
// the server's refusal and which user on which server; the password box, whether to keep it in
// the desktop's secret store, "تاييد" and "انصراف".
class ServerPasswordDialog final : public QDialog {
    Q_OBJECT
public:
    ServerPasswordDialog(const db::ServerSettings& settings, const QString& refusal,
                         QWidget* parent = nullptr);

    // The dialog, modal; nothing when the user gives up.
    static std::optional<ServerPasswordAnswer> ask(const db::ServerSettings& settings, const QString& refusal,
                                                   QWidget* parent = nullptr);

    ServerPasswordAnswer answer() const;

    QLabel* refusalLabel() const { return m_refusal; }
    QLineEdit* passwordBox() const { return m_password; }
    QCheckBox* keepBox() const { return m_keep; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QLabel* m_refusal;
    QLineEdit* m_password;
    QCheckBox* m_keep;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace shell
