/*
 * Builds the balance-list dialog. Two numeric boxes are seeded from the starting request. Two
 * exclusive radio groups use the enum values of kind and order as their button ids. A checkbox is
 * passed only to the hand-pick callback. request() reads the widgets back into a
 * BalanceListRequest and carries m_handPicked, which only pick() sets and runGroup() clears. F3
 * and F4 bypass the buttons: they fill both boxes with one fixed group number and accept at once.
 */
#include "accounting/forms/balance_list_dialog.h"

#include "report/forms/date_range_fields.h"
#include "ui/acheckbox.h"
#include "ui/aedit.h"
#include "ui/command_guard.h"
#include "ui/screen_parts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace accounting::forms {

using namespace Qt::StringLiterals;

namespace {

// Each caption becomes a radio button whose id in `group` is its index, so checkedId() gives the
// caption position back. Only the button at index `checked` starts on. A `checked` outside the
// list leaves none on, and checkedId() then returns -1.
QGroupBox* radioGroup(QWidget* parent, const QString& title, const QStringList& captions, int checked,
                      QButtonGroup* group)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions.at(i), box);
        radio->setChecked(i == checked);
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    return box;
}

} // namespace

BalanceListDialog::BalanceListDialog(const BalanceListRequest& start, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TFMandehMoien"_s);
    setWindowTitle(u"مانده معين"_s);
    m_from = new ui::AEdit(ui::AEdit::Style::Numeric, this);
    m_from->setObjectName(u"FromAccNo"_s);
    m_from->setMaxLength(6);
    m_from->setText(start.range.from);
    m_to = new ui::AEdit(ui::AEdit::Style::Numeric, this);
    m_to->setObjectName(u"ToAccNo"_s);
    m_to->setMaxLength(6);
    m_to->setText(start.range.to);
    m_kind = new QButtonGroup(this);
    m_order = new QButtonGroup(this);
    m_withBalance = new ui::ACheckBox(u"فقط حسابهاي داراي مانده"_s, this);
    // The checkbox starts checked whatever `start` holds. BalanceListRequest has no field for it,
    // so it only reaches pickAccounts.
    m_withBalance->setChecked(true);

    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(u"از شماره :"_s, this), 0, 0);
    boxes->addWidget(m_from, 0, 1);
    boxes->addWidget(new QLabel(u"تا شماره :"_s, this), 1, 0);
    boxes->addWidget(m_to, 1, 1);
    // The cast relies on BalanceKind's enumerators being 0, 1 and 2 in caption order, because each
    // button id is its caption index.
    boxes->addWidget(radioGroup(this, u"نوع حساب :"_s, {u"کليه حسابها"_s, u"بدهکاران"_s, u"بستانکاران"_s},
                                int(start.kind), m_kind),
                     2, 0, 1, 2);
    // The same holds for BalanceOrder with four captions, ids 0 to 3.
    boxes->addWidget(radioGroup(this, u" نحوه مرتب سازي "_s,
                                {u"ترتيب براساس نام"_s, u"ترتيب براساس مانده حساب"_s,
                                 u"ترتيب براساس كد حساب"_s, u"ترتيب برحسب تاريخ"_s},
                                int(start.order), m_order),
                     3, 0, 1, 2);
    boxes->addWidget(m_withBalance, 4, 0, 1, 2);

    m_pick = ui::KeyButton(this, u"BtnSelect"_s, u"انتخاب حساب (F6)"_s);
    ui::ConnectCommand(m_pick, &QPushButton::clicked, this, &BalanceListDialog::pick);
    // The pick button goes in as an extra button beside the confirm and cancel buttons. The
    // returned confirm button is wired to accept on the next line.
    m_ok = report::forms::layOutRangeDialog(this, boxes, u"تاييد  (F2)"_s, u"لغو  (Esc)"_s, {m_pick});
    // Accepting only closes the dialog; the caller reads the choices afterwards through request().
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    m_from->setFocus();
}

BalanceListRequest BalanceListDialog::request() const
{
    BalanceListRequest r;
    r.range = {m_from->text().trimmed(), m_to->text().trimmed()};
    // qMax turns the -1 that checkedId() returns when no button is on into 0, the first
    // enumerator.
    r.kind = BalanceKind(qMax(0, m_kind->checkedId()));
    r.order = BalanceOrder(qMax(0, m_order->checkedId()));
    // Editing the boxes after a pick does not reset this flag; only another pick or runGroup
    // changes it.
    r.handPicked = m_handPicked;
    return r;
}

void BalanceListDialog::pick()
{
    // With no callback set the button does nothing and an earlier pick is kept. The callback gets
    // the trimmed, unchecked box texts, and its result replaces the flag, so a later pick that
    // picks nothing sets it back to false.
    if (pickAccounts)
        m_handPicked =
            pickAccounts({m_from->text().trimmed(), m_to->text().trimmed()}, m_withBalance->isChecked());
}

// Both bounds get the same value, so F3 gives the range "30" to "30". Any hand pick is dropped so
// the list runs on that range, and the dialog accepts at once.
void BalanceListDialog::runGroup(const QString& group)
{
    m_from->setText(group);
    m_to->setText(group);
    m_handPicked = false;
    accept();
}

void BalanceListDialog::keyPressEvent(QKeyEvent* event)
{
    // Only a bare F3 or F4 counts; with a modifier the key falls through to QDialog.
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier)
        return runGroup(u"30"_s);
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier)
        return runGroup(u"50"_s);
    // Every other key, Esc included, gets QDialog's default handling.
    QDialog::keyPressEvent(event);
}

} // namespace accounting::forms
