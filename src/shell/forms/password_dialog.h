/*
 * Declares the password form. Its accessors expose the editable user list, the three password
 * boxes and the change and add buttons, so callers can fill them and press them.
 */
#pragma once

#include "ui/aform.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace shell {

class Users;

// The password form "فرم تغيير رمز": changes a user's password and adds users.
class PasswordDialog : public ui::AForm {
    Q_OBJECT
public:
    explicit PasswordDialog(Users& users, QWidget* parent = nullptr, ui::FormContext context = {});

    QComboBox* userList() const { return m_userList; }
    QLineEdit* oldBox() const { return m_old; }
    QLineEdit* newBox() const { return m_new; }
    QLineEdit* repeatBox() const { return m_repeat; }
    QPushButton* changeButton() const { return m_change; }
    QPushButton* addButton() const { return m_add; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reload();
    void change();
    void addUser();

    // This is a reference, not a copy, so the Users object passed in must outlive the dialog.
    Users& m_users;
    QComboBox* m_userList;
    QLineEdit* m_old;
    QLineEdit* m_new;
    QLineEdit* m_repeat;
    QPushButton* m_change;
    QPushButton* m_add;
    QPushButton* m_cancel;
};

} // namespace shell
