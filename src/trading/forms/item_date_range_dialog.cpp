/*
 * Asks for one item code and a date range. It writes the range into the caller's ReportParams and
 * keeps the item's number and name for the caller to read. An event filter catches the code box
 * losing focus and queues lookUpItem on the event loop. lookUpItem fills the name box, offers the
 * pickItem list for an empty box and warns about an unknown code. Confirming repeats the lookup,
 * reads the dates through DateRangeFields and accepts; rejecting clears both dates and the chosen
 * item.
 */
#include "trading/forms/item_date_range_dialog.h"

#include "master/forms/item_list_dialog.h"
#include "master/items.h"
#include "ui/aedit.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace trading::forms {

using namespace Qt::StringLiterals;

QString ItemDateRangeDialog::noItemMessage()
{
    return u"کالايي وارد نشده است."_s;
}

QString ItemDateRangeDialog::badItemMessage()
{
    return u"کد کالاي وارد شده صحيح نمي باشد"_s;
}

ItemDateRangeDialog::ItemDateRangeDialog(db::Books books, foundation::ReportParams& params, QWidget* parent)
    : QDialog(parent), m_books(std::move(books)), m_params(params)
{
    setObjectName(u"FItemDateAndDate"_s);
    setWindowTitle(u"از تاريخ تا تاريخ "_s);
    m_itemNo = new ui::AEdit(ui::AEdit::Style::Numeric, this);
    m_itemNo->setObjectName(u"ItemNo"_s);
    m_itemNo->SetFarsi(0);
    m_itemNo->setMaxLength(9);
    m_itemNo->installEventFilter(this);
    m_itemName = new ui::AEdit(this);
    m_itemName->setObjectName(u"ItemName"_s);
    m_itemName->setReadOnly(true);
    m_itemName->setFocusPolicy(Qt::NoFocus);
    m_itemName->setMinimumWidth(200);
    // The date boxes start from the range already held in params.
    m_dates.create(this, params.fromDate, params.toDate);

    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(u"کد کالا :"_s, this), 0, 0);
    boxes->addWidget(m_itemNo, 0, 1);
    boxes->addWidget(new QLabel(u"نام کالا :"_s, this), 1, 0);
    boxes->addWidget(m_itemName, 1, 1, 1, 2);
    m_dates.addTo(boxes, 2);
    m_ok = report::forms::layOutRangeDialog(this, boxes, u"تاييد"_s, u"لغو"_s);
    ui::ConnectCommand(m_ok, &QPushButton::clicked, this, &ItemDateRangeDialog::confirm);
    ui::BindScreenKey(this, QKeySequence(Qt::Key_F2), [this] { m_ok->click(); });

    // By default the item list dialog supplies the number, and its SelectedItemNo becomes the box
    // text.
    pickItem = [this] { return master::forms::ChooseItem(m_books, {}, this).SelectedItemNo; };
    m_itemNo->setFocus();
}

bool ItemDateRangeDialog::eventFilter(QObject* watched, QEvent* event)
{
    // m_lookingUp keeps a focus loss caused by lookUpItem itself, such as its notice or the item
    // list, from starting a second lookup.
    if (watched == m_itemNo && event->type() == QEvent::FocusOut && !m_lookingUp) {
        // A window or menu taking the focus for a moment is no leaving of the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, [this] { lookUpItem(); });
    }
    return QDialog::eventFilter(watched, event);
}

// Returns false without looking anything up when a lookup is already running or the dialog is
// hidden, so a queued call arriving after closing does nothing. A code that is not a number gives
// no name. For example, "12a" shows the bad-code notice, while a box still empty after the list
// closed returns false with no notice.
bool ItemDateRangeDialog::lookUpItem()
{
    if (m_lookingUp || !isVisible())
        return false;
    m_lookingUp = true;
    if (m_itemNo->text().trimmed().isEmpty() && pickItem) {
        m_itemNo->setText(pickItem());
        if (m_itemNo->text().trimmed().isEmpty())
            m_itemNo->setFocus(); // the list closed without a choice: the item is still to give
    }
    const QString code = m_itemNo->text().trimmed();
    bool isNumber = false;
    const qint64 itemNo = code.toLongLong(&isNumber);
    const QString name = isNumber ? master::Items(m_books).name(itemNo) : QString();
    m_itemName->setText(name);
    if (!code.isEmpty() && name.isEmpty()) {
        ui::Prompt::current().notice(badItemMessage());
        m_itemNo->setFocus();
        m_itemNo->selectAll();
    }
    m_lookingUp = false;
    return !name.isEmpty();
}

// A code typed and confirmed at once has not been looked up yet, so confirm runs the lookup
// itself. A bad code or unreadable dates return without accepting, which leaves the dialog open
// for correction. The chosen item is taken only after both checks pass.
void ItemDateRangeDialog::confirm()
{
    if (m_itemNo->text().trimmed().isEmpty()) {
        ui::Prompt::current().notice(noItemMessage());
        m_itemNo->setFocus();
        return;
    }
    // A code typed and confirmed at once has not been looked up yet.
    if (!lookUpItem())
        return;
    QString from;
    QString to;
    if (!m_dates.read(from, to))
        return;
    m_params.fromDate = from;
    m_params.toDate = to;
    m_chosenNo = m_itemNo->text().trimmed().toLongLong();
    m_chosenName = m_itemName->text();
    accept();
}

// Clears both dates and the chosen item before closing. After a cancel the params hold no range
// and itemNo() gives 0.
void ItemDateRangeDialog::reject()
{
    m_params.fromDate.clear();
    m_params.toDate.clear();
    m_chosenNo = 0;
    m_chosenName.clear();
    QDialog::reject();
}

} // namespace trading::forms
