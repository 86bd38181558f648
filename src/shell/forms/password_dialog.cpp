/*
 * Builds the password form over a Users object and turns its buttons into calls on it. The change
 * button passes the selected name and the three boxes to changePassword and closes the form on
 * success. The new-user button passes the typed name with the new and repeat boxes to addUser and
 * then refills the list. Each outcome is shown through showOutcome, and every button action runs
 * inside ui::Guarded.
 */
#include "shell/forms/password_dialog.h"

#include "shell/users.h"
#include "ui/aedit.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shell {

namespace {

void showOutcome(const UserOutcome& outcome)
{
    // An outcome with no message shows nothing, whether it succeeded or not.
    if (outcome.message.isEmpty())
        return;
    if (outcome.show == UserOutcome::Show::Warning)
        ui::Prompt::current().showWarning(outcome.message, 3);
    else
        ui::Prompt::current().notice(outcome.message);
}

} // namespace

PasswordDialog::PasswordDialog(Users& users, QWidget* parent, ui::FormContext context)
    : ui::AForm(QStringLiteral("FChangePass"), parent, std::move(context)), m_users(users),
      m_userList(new QComboBox(this)), m_old(new ui::AEdit(this)), m_new(new ui::AEdit(this)),
      m_repeat(new ui::AEdit(this)), m_change(new QPushButton(QStringLiteral("تاييد"), this)),
      m_add(new QPushButton(QStringLiteral("کاربر جديد"), this)),
      m_cancel(new QPushButton(QStringLiteral("لغو"), this))
{
    setWindowTitle(QStringLiteral("فرم تغيير رمز"));
    m_userList->setObjectName(QStringLiteral("cmbUser"));
    m_userList->setEditable(true); // a new user's name is typed here
    for (QLineEdit* box : {m_old, m_new, m_repeat}) {
        box->setEchoMode(QLineEdit::Password);
        box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
        box->setLayoutDirection(Qt::LeftToRight);
    }
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("کاربر :"), this), 0, 0);
    grid->addWidget(m_userList, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("ورود رمز قديم :"), this), 1, 0);
    grid->addWidget(m_old, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("ورود رمز جديد:"), this), 2, 0);
    grid->addWidget(m_new, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("ورود مجدد رمز جديد:"), this), 3, 0);
    grid->addWidget(m_repeat, 3, 1, 1, 2);
    grid->addWidget(m_change, 4, 0);
    grid->addWidget(m_add, 4, 1);
    grid->addWidget(m_cancel, 4, 2);
    connect(m_change, &QPushButton::clicked, this, [this] { ui::Guarded([this] { change(); }); });
    connect(m_add, &QPushButton::clicked, this, [this] { ui::Guarded([this] { addUser(); }); });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    ui::Guarded([this] { reload(); });
}

void PasswordDialog::reload()
{
    m_userList->clear();
    m_userList->addItems(m_users.operatorNames());
    // With more than one name the second entry is preselected, otherwise the first; names [a, b,
    // c] select b.
    m_userList->setCurrentIndex(m_userList->count() > 1 ? 1 : 0);
}

void PasswordDialog::change()
{
    const UserOutcome r =
        m_users.changePassword(m_userList->currentText(), m_old->text(), m_new->text(), m_repeat->text());
    showOutcome(r);
    // On failure the form stays open with what was typed, so the user can correct it.
    if (r.ok)
        close();
}

void PasswordDialog::addUser()
{
    const QString name = m_userList->currentText();
    // The old-password box is not read here; the name is whatever is typed or chosen in the
    // editable list.
    const UserOutcome r = m_users.addUser(name, m_new->text(), m_repeat->text());
    showOutcome(r);
    if (r.ok) {
        // reload rebuilds the list and resets the selection, so the new user's name, trimmed, is
        // put back as the current text.
        reload();
        m_userList->setCurrentText(name.trimmed());
    }
}

void PasswordDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    ui::AForm::keyPressEvent(event);
}

} // namespace shell
