#pragma once

#include "db/books.h"

#include <QObject>
#include <QPointer>

class QLineEdit;

namespace master::forms {

// The account lookup of an entry screen: an account-number edit and its name box. Leaving the
// number field runs the protocol:
//  - six characters of an account: the name box gets its name;
//  - six characters of no account: the question "نام حساب با اين کد وجود ندارد  آيا مايل به
//    ايجاد آن هستيد ؟"; OK opens the new-account dialog for the typed group and the protocol runs
//    again on what it created, Cancel keeps the focus in the field;
//  - anything else (empty, a group "30", …): the account list filtered by the text; the field gets
//    the chosen number and the name box its name.
// An empty name box afterwards sends the focus back to the field. The numeric-pad "+" opens the
// new-account dialog for the screen's quick-create group, when it has one.
//
//   auto* lookup = new AccountLookup(books, ui->AccNo, ui->AccOnvan, this);
//   lookup->setQuickCreateGroup(u"50"_s);
class AccountLookup final : public QObject {
    Q_OBJECT
public:
    AccountLookup(db::Books books, QLineEdit* accNo, QLineEdit* name, QObject* parent = nullptr);

    // The group the numeric-pad "+" creates an account in ("50", or a start like "1"); empty: none.
    void setQuickCreateGroup(const QString& group) { m_quickGroup = group; }
    // The question for a number of no account (screens of consignors ask their own).
    void setCreateQuestion(const QString& question) { m_question = question; }
    // Whether an empty name box sends the focus back to the number field [true].
    void setRefocusWhenNameEmpty(bool refocus) { m_refocus = refocus; }

    // The field's number after the protocol ran.
    const QString& SelectedAccNo() const { return m_selectedAccNo; }

    // Runs the protocol now, as leaving the field does.
    void run();
    // The numeric-pad "+": the dialog for the quick-create group.
    void quickCreate();

signals:
    // The protocol ran; the field holds `accNo` (six characters with a name, or whatever stayed).
    void accountChosen(const QString& accNo);
    // The new-account dialog created this account for the field.
    void accountCreated(const QString& accNo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* dialogParent() const;
    void showName();

    db::Books m_books;
    QPointer<QLineEdit> m_accNo;
    // The field as the filter sees it: a field being destroyed still sends events, when it is no
    // longer a line edit and the guard above may not be read.
    const QObject* m_watched;
    QPointer<QLineEdit> m_name;
    QString m_quickGroup;
    QString m_question;
    bool m_refocus = true;
    bool m_running = false;
    QString m_selectedAccNo;
};

} // namespace master::forms
