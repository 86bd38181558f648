#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace session {
class ProgramState;
}

namespace shell {

class ServiceCode;
class Users;

// The log-on window "فرم ورود رمز". A company without users asks here for its first user
// (name and the password twice), who becomes the system manager.
class LogOnDialog : public QDialog {
    Q_OBJECT
public:
    LogOnDialog(session::ProgramState& state, Users& users, const ServiceCode& serviceCode,
                QWidget* parent = nullptr);

    QLineEdit* userBox() const { return m_user; }
    QLineEdit* passwordBox() const { return m_password; }
    QLineEdit* repeatBox() const { return m_repeat; }
    QPushButton* okButton() const { return m_ok; }
    // The working date and the clock ("صبح …"/"عصر …") over the boxes.
    QLabel* dateLabel() const { return m_dateLabel; }
    QLabel* clockLabel() const { return m_clockLabel; }
    bool asksFirstUser() const { return m_firstUser; }
    bool loggedOn() const { return m_loggedOn; }

    static QString firstUserText();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confirm();
    void createFirstUser();
    void finish(const QString& userName, const QString& operatorNo, const QString& role);

    session::ProgramState& m_state;
    Users& m_users;
    const ServiceCode& m_serviceCode;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QLineEdit* m_repeat;
    QLabel* m_repeatLabel;
    QLabel* m_dateLabel;
    QLabel* m_clockLabel;
    QLabel* m_note;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_firstUser = false;
    bool m_loggedOn = false;
};

} // namespace shell
