/*
 * Asks for a user name and password, and for a repeated password when the company has no users
 * yet, in which case confirming creates that first user. The constructor asks Users whether any
 * user exists and shows the repeat row and the red note only when none does. OK runs confirm
 * inside ui::Guarded, which either logs on through Users::logOn or first creates the user and then
 * logs on. finish writes the name, operator number and role into ProgramState, sets m_loggedOn and
 * accepts.
 */
#include "shell/forms/log_on_dialog.h"

#include "session/program_state.h"
#include "shell/clock_text.h"
#include "shell/service_code.h"
#include "shell/users.h"
#include "ui/aedit.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QTimer>

namespace shell {

LogOnDialog::LogOnDialog(session::ProgramState& state, Users& users, const ServiceCode& serviceCode,
                         QWidget* parent)
    : QDialog(parent), m_state(state), m_users(users), m_serviceCode(serviceCode),
      m_user(new ui::AEdit(this)), m_password(new ui::AEdit(this)), m_repeat(new ui::AEdit(this)),
      m_repeatLabel(new QLabel(QStringLiteral("تکرار رمز عبور:"), this)), m_dateLabel(new QLabel(this)),
      m_clockLabel(new QLabel(this)), m_note(new QLabel(this)),
      m_ok(new QPushButton(QStringLiteral("تائيـد "), this)),
      m_cancel(new QPushButton(QStringLiteral("لغـو "), this))
{
    setObjectName(QStringLiteral("FLogin"));
    setWindowTitle(QStringLiteral("فرم ورود رمز"));
    m_user->setObjectName(QStringLiteral("edtUserName"));
    m_password->setObjectName(QStringLiteral("edtPassword"));
    m_repeat->setObjectName(QStringLiteral("edtRepeat"));
    for (QLineEdit* box : {m_password, m_repeat}) {
        box->setEchoMode(QLineEdit::Password);
        box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
        // Passwords are typed left to right whatever the direction of the form.
        box->setLayoutDirection(Qt::LeftToRight);
    }
    m_note->setWordWrap(true);
    m_note->setStyleSheet(QStringLiteral("color: #a00000;"));
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(12);
    m_dateLabel->setFont(bold);
    m_clockLabel->setFont(bold);
    // OK is the default button, so Enter in any box presses it.
    m_ok->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_note, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("نام کاربر:"), this), 1, 0);
    grid->addWidget(m_user, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("رمز عبور:"), this), 2, 0);
    grid->addWidget(m_password, 2, 1, 1, 2);
    grid->addWidget(m_repeatLabel, 3, 0);
    grid->addWidget(m_repeat, 3, 1, 1, 2);
    grid->addWidget(m_dateLabel, 4, 0);
    grid->addWidget(m_clockLabel, 4, 2);
    grid->addWidget(m_ok, 5, 1);
    grid->addWidget(m_cancel, 5, 2);
    setMinimumWidth(420);

    connect(m_ok, &QPushButton::clicked, this, [this] { ui::Guarded([this] { confirm(); }); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The timer is parented to the dialog and stops with it. The clock is also set once right
    // away, so it is not blank for the first second.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this,
            [this] { m_clockLabel->setText(ClockText(QTime::currentTime())); });
    timer->start(1000);
    m_clockLabel->setText(ClockText(QTime::currentTime()));
    m_dateLabel->setText(m_state.WorkingDate());

    // m_firstUser keeps its default false unless hasUsers completes and reports no users.
    ui::Guarded([this] { m_firstUser = !m_users.hasUsers(); });
    m_repeat->setVisible(m_firstUser);
    m_repeatLabel->setVisible(m_firstUser);
    m_note->setVisible(m_firstUser);
    if (m_firstUser)
        m_note->setText(firstUserText());
    m_user->setFocus();
}

QString LogOnDialog::firstUserText()
{
    return QStringLiteral(
        "اين دفتر هنوز کاربري ندارد. نام و رمز عبور مدير سيستم را وارد و رمز را تکرار کنيد.");
}

// In first-user mode the same OK button creates the user instead of logging on.
void LogOnDialog::confirm()
{
    if (m_firstUser) {
        createFirstUser();
        return;
    }
    const LogOnResult r =
        m_users.logOn(m_user->text(), m_password->text(), m_state.WorkingDate(), m_serviceCode);
    if (!r.ok) {
        // On refusal the message from Users is shown under the refused title, and the keyboard
        // goes back to the user box with the typed text kept.
        ui::Prompt::current().notice(r.message, Users::refusedTitle());
        m_user->setFocus();
        return;
    }
    finish(r.userName, r.operatorNo, r.role);
}

void LogOnDialog::createFirstUser()
{
    // createFirstUser checks the name and both passwords and reports any problem through its
    // message.
    const UserOutcome made = m_users.createFirstUser(m_user->text(), m_password->text(), m_repeat->text());
    if (!made.ok) {
        ui::Prompt::current().showWarning(made.message, 3);
        m_user->setFocus();
        return;
    }
    // After the user is created, the same fields log on at once, so the new user gets in without
    // typing again. If that log-on is refused, the dialog stays open with no message.
    const LogOnResult r =
        m_users.logOn(m_user->text(), m_password->text(), m_state.WorkingDate(), m_serviceCode);
    if (r.ok)
        finish(r.userName, r.operatorNo, r.role);
}

// m_loggedOn is set before accept, so callers can tell a log-on from a cancel.
void LogOnDialog::finish(const QString& userName, const QString& operatorNo, const QString& role)
{
    m_state.userName = userName;
    m_state.operatorNo = operatorNo;
    m_state.role = role;
    m_loggedOn = true;
    accept();
}

// Esc cancels; every other key, Enter included, gets the default handling.
void LogOnDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace shell
