/*
 * Dialog asking for an account, a date range and an item code for a report, written back into the
 * caller's ReportParams and ReportItem. The constructor fills the boxes from those structures.
 * lookUpItem checks the item box when focus leaves it, after a pick from the list, and again in
 * confirm. m_lookedUp holds the last code found, so an unchanged code is not looked up twice.
 * confirm copies values back only when the account, item and dates all pass; reject clears them.
 * ask runs the dialog modally and tells whether it was accepted.
 */
#include "trading/forms/account_date_item_dialog.h"

#include "master/accounts.h"
#include "master/forms/account_lookup.h"
#include "master/forms/item_list_dialog.h"
#include "report/forms/account_date_range_dialog.h"
#include "trading/consignor_items.h"
#include "ui/aedit.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace trading::forms {

using namespace Qt::StringLiterals;

QString AccountDateItemDialog::wrongItemMessage()
{
    return u"کد کالاي وارد شده صحيح نمي باشد"_s;
}

namespace {

ui::AEdit* makeNameBox(QWidget* parent, const QString& name)
{
    auto* box = new ui::AEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMinimumWidth(220);
    return box;
}

ui::AEdit* makeCodeBox(QWidget* parent, const QString& name, int length, const QString& text)
{
    auto* box = new ui::AEdit(ui::AEdit::Style::Numeric, parent);
    box->setObjectName(name);
    box->SetFarsi(0);
    box->setMaxLength(length);
    box->setText(text);
    return box;
}

} // namespace

AccountDateItemDialog::AccountDateItemDialog(db::Books books, foundation::ReportParams& params,
                                             ReportItem& item, QWidget* parent)
    : QDialog(parent), m_books(std::move(books)), m_params(params), m_item(item)
{
    setObjectName(u"FAccountDateAndItem"_s);
    setWindowTitle(u"انتخاب حساب/تاریخ/کالا"_s);

    m_accNo = makeCodeBox(this, u"AccNo"_s, 6, params.accNo);
    m_name = makeNameBox(this, u"AccOnvan"_s);
    if (!params.accNo.isEmpty())
        m_name->setText(master::Accounts(m_books).name(params.accNo));
    m_lookup = new master::forms::AccountLookup(m_books, m_accNo, m_name, this);
    m_dates.create(this, params.fromDate, params.toDate);
    m_itemNo = makeCodeBox(this, u"ItemNo"_s, 9, item.itemNo);
    m_itemName = makeNameBox(this, u"ItemName"_s);
    m_itemName->setText(item.itemName);
    // Starting m_lookedUp at the given code means an item passed in counts as already valid and is
    // not looked up again.
    m_lookedUp = item.itemNo;
    m_itemNo->installEventFilter(this);

    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(u"کد حساب :"_s, this), 0, 0);
    boxes->addWidget(m_accNo, 0, 1);
    boxes->addWidget(m_name, 0, 2);
    m_dates.addTo(boxes, 1);
    boxes->addWidget(new QLabel(u"کد کالا :"_s, this), 3, 0);
    boxes->addWidget(m_itemNo, 3, 1);
    boxes->addWidget(m_itemName, 3, 2);

    m_ok = report::forms::layOutRangeDialog(this, boxes, u"تاييد(F2)"_s, u"لغو(Esc)"_s);
    ui::ConnectCommand(m_ok, &QPushButton::clicked, this, &AccountDateItemDialog::confirm);
    // chooseItem is a replaceable function member. By default it opens the item list starting at
    // the box's code and returns the chosen number; pickItem treats an empty result as no choice.
    chooseItem = [this](const master::ItemListFilter& filter) {
        return master::forms::ChooseItem(m_books, filter, this, m_itemNo->text().trimmed()).SelectedItemNo;
    };
    m_accNo->setFocus();
}

bool AccountDateItemDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_itemNo) {
        if (event->type() == QEvent::FocusOut) {
            // A window or menu taking the focus for a moment is no leaving of the box.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // The lookup is queued on a zero-delay timer instead of running inside the focus
            // event, so its notice and refocus happen after the focus change has finished.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                QTimer::singleShot(0, this, [this] { lookUpItem(); });
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter opens the list only while the box is empty; Enter after a typed code does
            // nothing here.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_itemNo->text().trimmed().isEmpty())
                pickItem();
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool AccountDateItemDialog::lookUpItem()
{
    const QString code = m_itemNo->text().trimmed();
    // An empty code passes and clears the name. A code that is not a number or names no item shows
    // the notice, clears the name and returns focus to the box. It returns false and leaves
    // m_lookedUp unchanged.
    if (code == m_lookedUp)
        return true;
    bool number = false;
    const qint64 itemNo = code.toLongLong(&number);
    const QString name = number ? master::Items(m_books).name(itemNo) : QString();
    if (!code.isEmpty() && name.isEmpty()) {
        m_itemName->clear();
        ui::Prompt::current().notice(wrongItemMessage());
        m_itemNo->setFocus();
        return false;
    }
    m_lookedUp = code;
    m_itemName->setText(name.trimmed());
    return true;
}

void AccountDateItemDialog::pickItem()
{
    // The list is narrowed by consignorItems for the account as currently typed, whether or not
    // that account has been confirmed yet.
    const QString itemNo = chooseItem(consignorItems(m_books, m_accNo->text().trimmed()));
    if (itemNo.isEmpty())
        return;
    m_itemNo->setText(itemNo);
    lookUpItem();
}

void AccountDateItemDialog::confirm()
{
    // The account is checked before the item. If either fails, the dialog stays open and the
    // caller's structures are untouched.
    if (!report::forms::confirmAccount(m_accNo, m_name, *m_lookup) || !lookUpItem())
        return;
    QString from;
    QString to;
    if (!m_dates.read(from, to))
        return;
    m_params.accNo = m_accNo->text().trimmed();
    m_params.fromDate = from;
    m_params.toDate = to;
    // m_lookedUp equals the box text here, because lookUpItem has just succeeded.
    m_item.itemNo = m_lookedUp;
    m_item.itemName = m_itemName->text().trimmed();
    accept();
}

void AccountDateItemDialog::reject()
{
    // Cancelling empties the account, the dates and the item, so a caller reading the structures
    // finds no selection.
    m_params.accNo.clear();
    m_params.fromDate.clear();
    m_params.toDate.clear();
    m_item = {};
    QDialog::reject();
}

bool AccountDateItemDialog::ask(db::Books books, foundation::ReportParams& params, ReportItem& item,
                                QWidget* parent)
{
    AccountDateItemDialog dialog(std::move(books), params, item, parent);
    // Only acceptance through confirm returns true; Esc and the cancel button go through reject.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace trading::forms
