/*
 * Shows a modal prompt for the server password when the server turns the connection down. The
 * server's refusal is shown in red above a prompt built from the settings, followed by a masked
 * password box and a keep-password box. ask() builds the dialog on the stack, runs it with exec()
 * and, only when it is accepted, returns answer(): the typed text together with the keep box's
 * state.
 */
#include "shell/forms/server_password_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

using namespace Qt::StringLiterals;

ServerPasswordDialog::ServerPasswordDialog(const db::ServerSettings& settings, const QString& refusal,
                                           QWidget* parent)
    : QDialog(parent), m_refusal(new QLabel(refusal, this)), m_password(new QLineEdit(this)),
      m_keep(new QCheckBox(KeepPasswordCaption(), this)), m_ok(new QPushButton(u"تاييد"_s, this)),
      m_cancel(new QPushButton(u"انصراف"_s, this))
{
    setObjectName(u"FServerPassword"_s);
    setWindowTitle(ServerPasswordTitle());
    m_refusal->setWordWrap(true);
    m_refusal->setStyleSheet(u"color: #a00000"_s);
    // A password is typed left to right, whatever the screen's direction.
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setLayoutDirection(Qt::LeftToRight);
    m_password->setMinimumWidth(260);
    // Being the default button, OK is pressed when Enter is hit in the password box, so the user
    // can confirm without the mouse.
    m_ok->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_refusal);
    auto* prompt = new QLabel(ServerPasswordPrompt(settings), this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    layout->addWidget(m_password);
    layout->addWidget(m_keep);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Focus goes to the password box so the user can start typing as soon as the dialog opens.
    m_password->setFocus();
}

ServerPasswordAnswer ServerPasswordDialog::answer() const
{
    // The text is returned exactly as typed, without trimming, and it may be empty.
    return {m_password->text(), m_keep->isChecked()};
}

std::optional<ServerPasswordAnswer> ServerPasswordDialog::ask(const db::ServerSettings& settings,
                                                              const QString& refusal, QWidget* parent)
{
    ServerPasswordDialog dialog(settings, refusal, parent);
    // Any result other than Accepted gives nothing. This includes Cancel and closing the window,
    // both of which go through reject.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.answer();
}

} // namespace shell
