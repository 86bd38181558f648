/*
 * Attaches to an account-number field through an event filter. Leaving the field schedules run,
 * and the keypad plus triggers quickCreate when a quick-create group is set. run loops over the
 * field's text: it shows the name of an existing account, offers to create a missing one, or opens
 * the filtered list, then emits accountChosen. m_running stops the focus-outs caused by its own
 * dialogs from starting the protocol again.
 */
#include "master/forms/account_lookup.h"

#include "master/account_number.h"
#include "master/accounts.h"
#include "master/forms/account_dialog.h"
#include "master/forms/account_list_dialog.h"
#include "ui/prompt.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace master::forms {

using namespace Qt::StringLiterals;

// Without an explicit parent the lookup becomes a child of the field, so it is deleted along with
// it.
AccountLookup::AccountLookup(db::Books books, QLineEdit* accNo, QLineEdit* name, QObject* parent)
    : QObject(parent ? parent : accNo), m_books(std::move(books)), m_accNo(accNo), m_watched(accNo),
      m_name(name), m_question(u"نام حساب با اين کد وجود ندارد  آيا مايل به ايجاد آن هستيد ؟"_s)
{
    m_accNo->installEventFilter(this);
}

QWidget* AccountLookup::dialogParent() const
{
    return m_accNo ? m_accNo->window() : nullptr;
}

bool AccountLookup::eventFilter(QObject* watched, QEvent* event)
{
    // The test uses the raw m_watched rather than the guarded pointer, and Destroy events pass
    // through untouched.
    if (watched == m_watched && event->type() != QEvent::Destroy) {
        if (event->type() == QEvent::FocusOut && !m_running) {
            // A window or menu taking the focus for a moment is no leaving of the field.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Deferred to the next event-loop pass, so the prompts and lists open after the focus
            // change has finished rather than inside it.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                QTimer::singleShot(0, this, &AccountLookup::run);
        } else if (event->type() == QEvent::KeyPress && !m_quickGroup.isEmpty()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier)) {
                quickCreate();
                // Returning true consumes the key, so the plus never reaches the field as text.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void AccountLookup::showName()
{
    if (m_name)
        m_name->setText(Accounts(m_books).name(m_accNo->text().trimmed()));
}

void AccountLookup::run()
{
    if (m_running || !m_accNo)
        return;
    // The questions and lists below run event loops in which the screen (this lookup's owner, and
    // the field) may close: after each, nothing is touched once it has.
    const QPointer<AccountLookup> self = this;
    // Both checks are needed: self goes null when the lookup is deleted, and m_accNo goes null
    // when only the field is.
    const auto gone = [&] { return !self || !m_accNo; };
    m_running = true;
    const Accounts accounts(m_books);
    for (;;) {
        const QString text = m_accNo->text().trimmed();
        m_selectedAccNo = text;
        if (text.size() == AccNoLen && accounts.exists(text)) {
            showName();
            break;
        }
        if (text.size() == AccNoLen) {
            const auto answer = ui::Prompt::current().ask(m_question, ui::Prompt::Buttons::OkCancel,
                                                          ui::Prompt::systemTitle(), ui::Prompt::Answer::Ok);
            if (gone())
                return;
            if (answer != ui::Prompt::Answer::Ok) {
                if (m_name)
                    m_name->clear();
                m_accNo->setFocus();
                // A cancel returns without emitting accountChosen and leaves the typed number in
                // the field.
                m_running = false;
                return;
            }
            const QString created = AccountDialog::openForGroup(m_books, AccountMode::QuickAdd,
                                                                AccountGroup(text), dialogParent());
            if (gone())
                return;
            // When the dialog saved nothing the field becomes empty, and the next pass opens the
            // whole list.
            m_accNo->setText(created);
            if (!created.isEmpty())
                emit accountCreated(created);
            continue; // and again on what the dialog made
        }
        // Empty, a group or any other start of a number: the list filtered by it.
        const QString chosen = AccountListDialog::choose(m_books, text, text, dialogParent());
        if (gone())
            return;
        m_accNo->setText(chosen);
        if (m_accNo->text().size() == AccNoLen)
            showName();
        else if (m_name)
            m_name->clear();
        break;
    }
    m_selectedAccNo = m_accNo->text();
    m_running = false;
    // With refocus on, a name box left empty (no account picked) puts the cursor back in the
    // number field.
    if (m_refocus && m_name && m_name->text().isEmpty())
        m_accNo->setFocus();
    emit accountChosen(m_selectedAccNo);
}

void AccountLookup::quickCreate()
{
    if (m_running || !m_accNo || m_quickGroup.isEmpty())
        return;
    const QPointer<AccountLookup> self = this;
    m_running = true;
    const QString created =
        AccountDialog::openForGroup(m_books, AccountMode::QuickAdd, m_quickGroup, dialogParent());
    if (!self || !m_accNo) // the screen went while the dialog was up
        return;
    m_accNo->setText(created);
    showName();
    m_selectedAccNo = created;
    m_running = false;
    m_accNo->setFocus();
    if (!created.isEmpty())
        emit accountCreated(created);
    // accountChosen is emitted even when nothing was created, and then it carries the empty text.
    emit accountChosen(created);
}

} // namespace master::forms
