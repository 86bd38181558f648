/*
 * Builds the per-user access-rights form and moves one operator's rights between the rights store
 * and its widgets. The constructor fills the user list from Users. loadUser then reads the chosen
 * operator's record and menu rows into the tool-bar boxes, the manager box and a grid whose last
 * column holds a yes/no combo for each row. It runs again whenever the user list's text changes.
 * save reads the same widgets back and hands them to RightsStore::save with m_operatorNo, so it
 * always writes for the operator loaded last.
 */
#include "shell/forms/access_rights_dialog.h"

#include "session/program_state.h"
#include "shell/rights_store.h"
#include "shell/users.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

// Pairs a box caption with the 1-based number of the tool button it governs. The number, not the
// position in kBoxes, decides the box's object name and its slot in m_buttonBoxes. For example,
// the ninth entry carries button 11, so it is named chkBB11 and stored in m_buttonBoxes[10].
struct BoxDef {
    const char16_t* label;
    int button;
};

// Top to bottom, each labelled with the caption of the button it governs.
constexpr BoxDef kBoxes[ToolButtonCount] = {
    {u"رسید و فروش بار", 1},     {u"دريافت و پرداخت", 2}, {u"دريافت چک", 3},       {u"صدور چک", 4},
    {u"مانده معين", 5},          {u"چاپ بارنامه ها", 6},  {u"صورتحساب", 7},        {u"صورت نسیه روز", 8},
    {u"الباقی مانده بارها", 11}, {u"لیست صافی", 9},       {u"چکهای پاس نشده", 10}, {u"بیلان و مانده کل", 12},
    {u"گزارش صندوق", 13},        {u"فروشهاي نسيه", 14},   {u"کل فروشها", 15},      {u"فاکتور روزانه", 16},
};

} // namespace

AccessRightsDialog::AccessRightsDialog(session::ProgramState& state, Users& users, RightsStore& rights,
                                       std::function<void()> rightsSaved, QWidget* parent,
                                       ui::FormContext context)
    : ui::AForm(QStringLiteral("FAccessLevel"), parent, std::move(context)), m_state(state), m_users(users),
      m_rights(rights), m_rightsSaved(std::move(rightsSaved)), m_userList(new QComboBox(this)),
      m_manager(new QCheckBox(QStringLiteral("مدیر سیستم"), this)), m_grid(new QTableWidget(this)),
      m_save(new QPushButton(QStringLiteral("ذخيره"), this)),
      m_cancel(new QPushButton(QStringLiteral("لغو"), this))
{
    setWindowTitle(QStringLiteral("تعريف سطح دسترسي به منوها"));
    m_userList->setObjectName(QStringLiteral("cmbUser"));

    auto* buttons = new QGroupBox(this);
    auto* buttonsLayout = new QVBoxLayout(buttons);
    buttonsLayout->setSpacing(2);
    // Boxes are laid out in list order but stored by button number. Index i of m_buttonBoxes
    // therefore lines up with element i of ToolBarRightsTicks and of the array given to
    // ToolBarRightsText, whatever the visual order.
    for (const BoxDef& d : kBoxes) {
        auto* box = new QCheckBox(QString::fromUtf16(d.label), buttons);
        box->setObjectName(QStringLiteral("chkBB%1").arg(d.button));
        buttonsLayout->addWidget(box);
        m_buttonBoxes[d.button - 1] = box;
    }
    auto* special = new QGroupBox(this);
    (new QVBoxLayout(special))->addWidget(m_manager);

    // The columns are indexed by the Column enum. The Name column is hidden but still filled,
    // because save reads each row's menu name from it.
    m_grid->setColumnCount(5);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("رديف"), QStringLiteral("Name"),
                                       QStringLiteral("عنوان منو"), QStringLiteral("منوي مادر"),
                                       QStringLiteral("وضعيت")});
    m_grid->setColumnHidden(Name, true);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(Caption, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(Father, QHeaderView::Stretch);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("کاربر :"), this));
    top->addWidget(m_userList, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(buttons);
    left->addWidget(special);
    left->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_save);
    bottom->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    resize(900, 620);

    // Saving and loading both run through ui::Guarded; cancel only closes the widget without
    // writing anything.
    connect(m_save, &QPushButton::clicked, this, [this] { ui::Guarded([this] { save(); }); });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    // The names are added before currentTextChanged is connected, so filling the list does not
    // trigger loadUser. The explicit call after the connection then loads the first operator once.
    ui::Guarded([this] { m_userList->addItems(m_users.operatorNames()); });
    connect(m_userList, &QComboBox::currentTextChanged, this,
            [this] { ui::Guarded([this] { loadUser(); }); });
    ui::Guarded([this] { loadUser(); });
}

QString AccessRightsDialog::yesText()
{
    return QStringLiteral("بله");
}

QString AccessRightsDialog::noText()
{
    return QStringLiteral("خير");
}

void AccessRightsDialog::loadUser()
{
    // The record is found by the combo's current text. Its number is kept in m_operatorNo so that
    // save and the grid rows refer to the same operator.
    const OperatorRecord user = m_rights.findOperator(m_userList->currentText());
    m_operatorNo = user.operatorNo;
    const auto ticks = ToolBarRightsTicks(user.userAccess1);
    for (int i = 0; i < ToolButtonCount; ++i)
        m_buttonBoxes[i]->setChecked(ticks[i]);
    // An empty third access field counts as manager; otherwise only a leading "1" ticks the box.
    // For example, "" gives ticked, "10" gives ticked and "01" gives clear.
    m_manager->setChecked(user.userAccess3.isEmpty() || user.userAccess3.left(1) == u"1");

    const QList<AccessRow> rows = m_rights.accessRows(m_operatorNo);
    // Dropping to zero rows first discards the previous user's items and status combos before the
    // new count is set.
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        // Text cells lose their editable flag, so only the status combo of each row can be
        // changed.
        auto readOnly = [](const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            return item;
        };
        m_grid->setItem(r, RowNo, readOnly(QString::number(r + 1)));
        m_grid->setItem(r, Name, readOnly(rows[r].name));
        m_grid->setItem(r, Caption, readOnly(rows[r].caption));
        m_grid->setItem(r, Father, readOnly(rows[r].father));
        // Index 0 is yes and index 1 is no; setMenuStatus uses the same order, and save compares
        // against yesText.
        auto* status = new QComboBox(m_grid);
        status->addItems({yesText(), noText()});
        status->setCurrentIndex(rows[r].enabled ? 0 : 1);
        m_grid->setCellWidget(r, Status, status);
    }
}

void AccessRightsDialog::setMenuStatus(int row, bool enabled)
{
    // When the cell has no combo, for instance a row out of range, cellWidget and the cast yield
    // null and nothing changes.
    if (auto* status = qobject_cast<QComboBox*>(m_grid->cellWidget(row, Status)))
        status->setCurrentIndex(enabled ? 0 : 1);
}

void AccessRightsDialog::save()
{
    const QString user = m_userList->currentText().trimmed();
    // Nobody changes their own rights, and a blank user has none to change.
    if (user.isEmpty() || user == m_state.userName || QString::number(m_operatorNo) == m_state.operatorNo)
        return;
    // The ticks are gathered in button-number order, matching how loadUser spread them, before
    // ToolBarRightsText turns them into the stored text.
    std::array<bool, ToolButtonCount> ticked{};
    for (int i = 0; i < ToolButtonCount; ++i)
        ticked[i] = m_buttonBoxes[i]->isChecked();
    QList<AccessRow> rows;
    // Each saved row carries only its name and enabled state. A row whose status widget is missing
    // is saved as disabled.
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        AccessRow row;
        row.name = m_grid->item(r, Name)->text();
        const auto* status = qobject_cast<QComboBox*>(m_grid->cellWidget(r, Status));
        row.enabled = status && status->currentText() == yesText();
        rows.append(row);
    }
    // The manager flag is stored as the single character "1" or "0", which loadUser reads back
    // from the first character.
    m_rights.save(m_operatorNo, ToolBarRightsText(ticked),
                  m_manager->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), rows);
    ui::Prompt::current().notice(QStringLiteral("اطلاعات با موفقيت ذخيره گرديد"));
    // The callback is optional; when it is set, the owner hears of every successful save.
    if (m_rightsSaved)
        m_rightsSaved();
}

} // namespace shell
