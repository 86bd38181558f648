/*
 * Two dialogs over the repeated descriptions: TFNewSharh asks for one line of text, and TFDPSharh
 * lists the stored descriptions in a grid from which one is picked. TFDPSharh reads and writes
 * only through its RepeatedDescriptions member. After each successful add, edit or delete it
 * rebuilds the whole grid from that list with reload, so the grid never holds unsaved edits.
 * Adding and editing get their text through the replaceable askText function. Choosing a row
 * stores its text in m_chosen and accepts, and that text is what the static choose returns after
 * exec.
 */
#include "money/forms/tfdpsharh.h"

#include "accounting/forms/date_range_fields.h"
#include "master/forms/form_keys.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace money::forms {

using namespace Qt::StringLiterals;

TFNewSharh::TFNewSharh(const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FNewSharh"_s);
    setWindowTitle(u"شرح جديد"_s);
    m_edit = new ui::AEdit(this);
    m_edit->setObjectName(u"EdtSharh"_s);
    // The box holds at most 250 characters; QLineEdit also cuts text longer than that when it is
    // set here.
    m_edit->setMaxLength(250);
    m_edit->setMinimumWidth(300);
    m_edit->setText(text);
    auto* ok = accounting::forms::dialogButton(this, u"BtnOk"_s, u"تاييد"_s);
    auto* cancel = accounting::forms::dialogButton(this, u"BtnCancel"_s, u"لغو"_s);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"شرح جديد:"_s, this));
    row->addWidget(m_edit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_edit->setFocus();
}

QString TFNewSharh::text() const
{
    return m_edit->text();
}

QString TFNewSharh::ask(QWidget* parent, const QString& current)
{
    TFNewSharh dialog(current, parent);
    // Cancel, Escape and closing the window all give an empty string, so callers treat an accepted
    // empty box the same as a cancel.
    return dialog.exec() == QDialog::Accepted ? dialog.text() : QString();
}

TFDPSharh::TFDPSharh(db::Books books, QWidget* parent) : QDialog(parent), m_list(std::move(books))
{
    setObjectName(u"FDPSharh"_s);
    setWindowTitle(u"شرحهاي تکراري"_s);
    resize(420, 460);

    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid1"_s);
    ui::AGridColumn id;
    id.Name = u"ShID"_s;
    id.Title = u"ShID"_s;
    // ShID is kept but hidden: it carries each row's stored id for edit and delete, while only
    // Sharh is shown and searched.
    id.Hidden = true;
    ui::AGridColumn text;
    text.Name = u"Sharh"_s;
    text.Title = u"شرحهاي تکراري"_s;
    text.Width = 360;
    m_grid->setColumns({id, text});
    ui::AGridLook look = m_grid->model()->look();
    look.SearchField = u"Sharh"_s;
    m_grid->model()->setLook(look);

    auto* add = accounting::forms::dialogButton(this, u"BtnNew"_s, u"جديد (Ins)"_s);
    auto* edit = accounting::forms::dialogButton(this, u"BtnEdit"_s, u"ويرايش (F7)"_s);
    auto* remove = accounting::forms::dialogButton(this, u"BtnDelete"_s, u"حذف رديف (F5)"_s);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, edit, remove})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    connect(m_grid, &ui::AGrid::OnAEnter, this,
            [this](ui::AGrid*, int row, const QString&) { chooseRow(row); });
    connect(m_grid, &ui::AGrid::OnADblClick, this,
            [this](ui::AGrid*, ui::tMouseActionType, int row, const QString&) { chooseRow(row); });
    connect(m_grid, &ui::AGrid::OnAEscape, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, &TFDPSharh::addSharh);
    connect(edit, &QPushButton::clicked, this, &TFDPSharh::editSharh);
    connect(remove, &QPushButton::clicked, this, &TFDPSharh::deleteSharh);
    master::forms::BindFunctionKeys(this);
    reload();
}

void TFDPSharh::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_grid->setFocus();
}

void TFDPSharh::reload(const QString& current)
{
    const QList<RepeatedDescription> rows = m_list.list();
    ui::AGridModel* model = m_grid->model();
    model->clear();
    // Data rows are numbered from 1 here and row 0 is never filled, so three descriptions need
    // setRows(4) and fill rows 1 to 3.
    model->setRows(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        model->SetInt(i + 1, u"ShID"_s, rows.at(i).shId);
        model->SetText(i + 1, u"Sharh"_s, rows.at(i).sharh);
    }
    // After an add or edit the cursor goes to the row whose Sharh equals the new text; with no
    // text, or when gotoVal finds no match, it falls back to the first row.
    if (current.isEmpty() || !m_grid->gotoVal(u"Sharh"_s, current))
        m_grid->goToRadif(1);
}

int TFDPSharh::currentId() const
{
    const int row = m_grid->vFocusedRow();
    // A focused row of 0 or less gives id 0, which editSharh and deleteSharh take as "nothing to
    // act on".
    return row > 0 ? int(m_grid->model()->GetInt(row, u"ShID"_s)) : 0;
}

void TFDPSharh::chooseRow(int row)
{
    // Row 0 and rows without an ShID are ignored, so Enter there neither sets m_chosen nor closes
    // the dialog.
    if (row <= 0 || m_grid->model()->GetText(row, u"ShID"_s).isEmpty())
        return;
    m_chosen = m_grid->model()->GetText(row, u"Sharh"_s);
    accept();
}

void TFDPSharh::addSharh()
{
    const QString text = askText(this, QString());
    if (text.isEmpty())
        return;
    // add returns a message that is empty on success; ShowMessage is handed it in both cases, and
    // the grid is reloaded onto the new text only when nothing was refused.
    const master::UserMessage refused = m_list.add(text);
    master::forms::ShowMessage(refused);
    if (refused.isEmpty())
        reload(text);
}

void TFDPSharh::editSharh()
{
    const int id = currentId();
    if (id == 0)
        return;
    // The ask starts with the focused row's current text, so the user changes it rather than
    // typing it again.
    const QString text = askText(this, m_grid->model()->GetText(m_grid->vFocusedRow(), u"Sharh"_s));
    if (text.isEmpty())
        return;
    const master::UserMessage refused = m_list.edit(id, text);
    master::forms::ShowMessage(refused);
    if (refused.isEmpty())
        reload(text);
}

void TFDPSharh::deleteSharh()
{
    const int id = currentId();
    if (id == 0)
        return;
    // Deletes only on an explicit Yes; any other answer leaves the row in place.
    if (ui::Prompt::current().ask(RepeatedDescriptions::deleteQuestion(), ui::Prompt::Buttons::YesNo,
                                  RepeatedDescriptions::deleteQuestionTitle()) != ui::Prompt::Answer::Yes)
        return;
    m_list.remove(id);
    // Reload without text puts the cursor back on the first row.
    reload();
}

QString TFDPSharh::choose(const db::Books& books, QWidget* parent)
{
    TFDPSharh list(books, parent);
    // The exec result is ignored: m_chosen is set only by chooseRow, so a list closed without a
    // choice returns an empty string.
    list.exec();
    return list.chosenText();
}

} // namespace money::forms
