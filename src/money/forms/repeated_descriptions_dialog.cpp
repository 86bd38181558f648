/*
 * Two dialogs for the stored repeated descriptions. NewDescriptionDialog is a one-box editor whose
 * ask() returns the typed text, or an empty string on cancel. RepeatedDescriptionsDialog fills a
 * grid from m_list, adds, edits and deletes rows through it, and each change reloads the grid and
 * focuses the row with the new text. choose() runs the list modally and returns the text picked
 * with chooseRow().
 */
#include "money/forms/repeated_descriptions_dialog.h"

#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QPushButton>

namespace money::forms {

using namespace Qt::StringLiterals;

NewDescriptionDialog::NewDescriptionDialog(const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FNewSharh"_s);
    setWindowTitle(u"شرح جديد"_s);
    m_edit = new ui::AEdit(this);
    m_edit->setObjectName(u"EdtSharh"_s);
    m_edit->setMaxLength(250);
    m_edit->setMinimumWidth(300);
    m_edit->setText(text);
    const ui::OkCancel buttons = ui::LayOutOneBox(this, u"شرح جديد:"_s, m_edit);
    buttons.ok->setText(u"تاييد"_s);
    buttons.cancel->setText(u"لغو"_s);
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString NewDescriptionDialog::text() const
{
    return m_edit->text();
}

QString NewDescriptionDialog::ask(QWidget* parent, const QString& current)
{
    NewDescriptionDialog dialog(current, parent);
    // An accepted empty box also returns an empty string, so a caller cannot tell it from a
    // cancel.
    return dialog.exec() == QDialog::Accepted ? dialog.text() : QString();
}

RepeatedDescriptionsDialog::RepeatedDescriptionsDialog(db::Books books, QWidget* parent)
    : QDialog(parent), m_list(std::move(books))
{
    setObjectName(u"FDPSharh"_s);
    setWindowTitle(u"شرحهاي تکراري"_s);
    resize(420, 460);

    using ui::KeyButton;
    auto* add = ui::KeyButton(this, u"BtnNew"_s, u"جديد (Ins)"_s);
    auto* edit = ui::KeyButton(this, u"BtnEdit"_s, u"ويرايش (F7)"_s);
    auto* remove = ui::KeyButton(this, u"BtnDelete"_s, u"حذف رديف (F5)"_s);
    m_grid = ui::LayOutList(this,
                            {ui::ListColumn(u"ShID"_s, u"ShID"_s, 0, 3, true),
                             ui::ListColumn(u"Sharh"_s, u"شرحهاي تکراري"_s, 360)},
                            u"Sharh"_s, {add, edit, remove});
    // Choosing a row goes to chooseRow; the second callback rejects the dialog.
    ui::OnChoice(
        m_grid, this, [this](int row) { chooseRow(row); }, [this] { reject(); });
    ui::ConnectCommand(add, &QPushButton::clicked, this, &RepeatedDescriptionsDialog::addSharh);
    ui::ConnectCommand(edit, &QPushButton::clicked, this, &RepeatedDescriptionsDialog::editSharh);
    ui::ConnectCommand(remove, &QPushButton::clicked, this, &RepeatedDescriptionsDialog::deleteSharh);
    ui::BindFunctionKeys(this);
    reload();
}

void RepeatedDescriptionsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus is set after the base handler so the grid takes keys as soon as the dialog appears.
    m_grid->setFocus();
}

void RepeatedDescriptionsDialog::reload(const QString& current)
{
    const QList<RepeatedDescription> rows = m_list.list();
    ui::AGridModel* model = m_grid->model();
    model->clear();
    // Grid rows are 1-based: three descriptions make four model rows, with data in rows 1 to 3.
    model->setRows(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        model->SetInt(i + 1, u"ShID"_s, rows.at(i).shId);
        model->SetText(i + 1, u"Sharh"_s, rows.at(i).sharh);
    }
    // After an add or an edit, the row holding the new text is focused; with no text, or when it
    // is not found, row 1 is.
    if (current.isEmpty() || !m_grid->gotoVal(u"Sharh"_s, current))
        m_grid->goToRadif(1);
}

int RepeatedDescriptionsDialog::currentId() const
{
    const int row = m_grid->vFocusedRow();
    // A row of 0 or less gives id 0, which edit and delete take to mean there is no row.
    return row > 0 ? int(m_grid->model()->GetInt(row, u"ShID"_s)) : 0;
}

void RepeatedDescriptionsDialog::chooseRow(int row)
{
    // Row 0 and rows with no ShID are ignored, and the dialog stays open.
    if (row <= 0 || m_grid->model()->GetText(row, u"ShID"_s).isEmpty())
        return;
    m_chosen = m_grid->model()->GetText(row, u"Sharh"_s);
    accept();
}

void RepeatedDescriptionsDialog::addSharh()
{
    const QString text = askText(this, QString());
    if (text.isEmpty())
        return;
    // The grid is reloaded only when no message comes back, that is, when the add was accepted.
    const master::UserMessage refused = m_list.add(text);
    ui::ShowMessage(refused);
    if (refused.isEmpty())
        reload(text);
}

void RepeatedDescriptionsDialog::editSharh()
{
    const int id = currentId();
    if (id == 0)
        return;
    // The editor opens with the focused row's current text.
    const QString text = askText(this, m_grid->model()->GetText(m_grid->vFocusedRow(), u"Sharh"_s));
    if (text.isEmpty())
        return;
    const master::UserMessage refused = m_list.edit(id, text);
    ui::ShowMessage(refused);
    if (refused.isEmpty())
        reload(text);
}

void RepeatedDescriptionsDialog::deleteSharh()
{
    const int id = currentId();
    if (id == 0)
        return;
    // Any answer other than Yes leaves the row in place.
    if (ui::Prompt::current().ask(RepeatedDescriptions::deleteQuestion(), ui::Prompt::Buttons::YesNo,
                                  RepeatedDescriptions::deleteQuestionTitle()) != ui::Prompt::Answer::Yes)
        return;
    m_list.remove(id);
    reload();
}

QString RepeatedDescriptionsDialog::choose(const db::Books& books, QWidget* parent)
{
    RepeatedDescriptionsDialog list(books, parent);
    // The exec result is not checked; the answer is whatever chosenText() holds, and m_chosen is
    // set only by chooseRow.
    list.exec();
    return list.chosenText();
}

} // namespace money::forms
