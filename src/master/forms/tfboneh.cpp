/*
 * Keeps and picks the recurring descriptions held by Bonehs, building its own buttons, layout and
 * grid connections. Each reload fills the grid from Bonehs::openList() through a new query source.
 * Enter or a double click on a row stores its text and BID and accepts. Add and edit ask for a
 * text through the replaceable askText, save it through Bonehs, show the message and reload
 * focused on the saved BID. choose() runs the dialog modally and returns the chosen text.
 */
#include "master/forms/tfboneh.h"

#include "master/forms/form_keys.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/agrid_query.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace master::forms {

using namespace Qt::StringLiterals;

namespace {

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Not auto-default and focused only by Tab, so Enter is not taken by a button and a click does
    // not pull the focus away from the grid or the box.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// The one-line box in which a description is typed.
QString askDescription(QWidget* parent, const QString& current)
{
    QDialog dialog(parent);
    dialog.setObjectName(u"FBonehText"_s);
    dialog.setWindowTitle(u"بنه ها"_s);
    auto* edit = new ui::AEdit(&dialog);
    edit->setObjectName(u"BonehText"_s);
    edit->setMaxLength(250);
    edit->setMinimumWidth(260);
    edit->setText(current);
    auto* ok = button(&dialog, u"BitBtn1"_s, u"تاييد (F2)"_s);
    auto* cancel = button(&dialog, u"BitBtn2"_s, u"لغو (Esc)"_s);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"شرح :"_s, &dialog));
    row->addWidget(edit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(row);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    BindFunctionKeys(&dialog);
    // The focus starts in the box so typing can begin at once.
    edit->setFocus();
    // A cancel returns an empty string, the same as a blank entry.
    return dialog.exec() == QDialog::Accepted ? edit->text() : QString();
}

} // namespace

TFBoneh::TFBoneh(db::Books books, QWidget* parent) : QDialog(parent), m_bonehs(std::move(books))
{
    setObjectName(u"FBoneh"_s);
    setWindowTitle(u"بنه ها"_s);
    resize(380, 420);
    askText = askDescription;

    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid1"_s);
    ui::AGridColumn text;
    text.Name = u"Boneh"_s;
    text.Title = u"شرحهاي تکراري"_s;
    text.Width = 300;
    ui::AGridColumn bid;
    bid.Name = u"BID"_s;
    bid.Title = u"BID"_s;
    // BID is hidden but kept in each row, which is how chooseRow and editBoneh find the record.
    bid.Hidden = true;
    m_grid->setColumns({text, bid});
    ui::AGridLook look = m_grid->model()->look();
    look.SearchField = u"Boneh"_s;
    m_grid->model()->setLook(look);

    auto* add = button(this, u"BtnNew"_s, u"جديد (Ins)"_s);
    auto* edit = button(this, u"BtnEdit"_s, u"ويرايش (F7)"_s);
    auto* close = button(this, u"BtnClose"_s, u"خروج (Esc)"_s);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, edit, close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    // Enter and a double click both go to chooseRow with the row they report; the cell name is not
    // used.
    connect(m_grid, &ui::AGrid::OnAEnter, this,
            [this](ui::AGrid*, int row, const QString&) { chooseRow(row); });
    connect(m_grid, &ui::AGrid::OnADblClick, this,
            [this](ui::AGrid*, ui::tMouseActionType, int row, const QString&) { chooseRow(row); });
    connect(m_grid, &ui::AGrid::OnAEscape, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, &TFBoneh::addBoneh);
    connect(edit, &QPushButton::clicked, this, &TFBoneh::editBoneh);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    BindFunctionKeys(this);
    reload();
}

void TFBoneh::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_grid->setFocus();
}

void TFBoneh::reload(int bid)
{
    // Each reload builds a new query from openList() and hands its ownership to the grid.
    m_grid->model()->InitialForUseQuery(
        std::make_unique<ui::AGridQuerySource>(std::make_unique<db::AQuery>(m_bonehs.openList())), false);
    // With no BID given, or when gotoVal finds no row for it, the cursor goes to row 1. Example:
    // after a text is saved with BID 12, reload(12) lands on that row.
    if (bid == 0 || !m_grid->gotoVal(u"BID"_s, QString::number(bid)))
        m_grid->goToRadif(1);
}

void TFBoneh::chooseRow(int row)
{
    // Rows at or below 0 and rows with an empty BID are ignored.
    if (row <= 0 || m_grid->model()->GetText(row, u"BID"_s).isEmpty())
        return;
    m_chosenText = m_grid->model()->GetText(row, u"Boneh"_s);
    m_chosenBid = int(m_grid->model()->GetInt(row, u"BID"_s));
    accept();
}

void TFBoneh::addBoneh()
{
    const QString text = askText(this, QString());
    // A blank answer, including a cancel, adds nothing.
    if (text.trimmed().isEmpty())
        return;
    const BonehSaveResult r = m_bonehs.add(text);
    ShowMessage(r.message);
    // The message shows whatever the outcome; the list reloads only when the save went through.
    if (r.saved)
        reload(r.bid);
}

void TFBoneh::editBoneh()
{
    const int row = m_grid->vFocusedRow();
    if (row <= 0 || m_grid->model()->GetText(row, u"BID"_s).isEmpty())
        return;
    // The BID is read before the box opens, so the change goes to the row that was focused when F7
    // was pressed.
    const int bid = int(m_grid->model()->GetInt(row, u"BID"_s));
    const QString text = askText(this, m_grid->model()->GetText(row, u"Boneh"_s));
    if (text.trimmed().isEmpty())
        return;
    const BonehSaveResult r = m_bonehs.change(bid, text);
    ShowMessage(r.message);
    if (r.saved)
        reload(bid);
}

QString TFBoneh::choose(const db::Books& books, QWidget* parent)
{
    TFBoneh list(books, parent);
    // chosenText stays empty unless a row was chosen before the dialog closed.
    list.exec();
    return list.chosenText();
}

} // namespace master::forms
