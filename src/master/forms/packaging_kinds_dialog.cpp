/*
 * Keeps and picks the recurring descriptions held by Bonehs, laid out with the shared screen_parts
 * helpers. The grid is filled from Bonehs::openList(). Enter or a double click on a row stores
 * that row's text and BID and accepts. Add and edit ask for a text through the replaceable
 * askText, save it through Bonehs, show the returned message and reload with the saved BID
 * focused. choose() runs the dialog modally and returns the chosen text, which is empty when the
 * dialog closed without a choice.
 */
#include "master/forms/packaging_kinds_dialog.h"

#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/command_guard.h"
#include "ui/screen_parts.h"

#include <QPushButton>

namespace master::forms {

using namespace Qt::StringLiterals;

namespace {

// The one-line box in which a description is typed.
QString askDescription(QWidget* parent, const QString& current)
{
    // Returns the typed text on accept and an empty string on cancel, so callers cannot tell a
    // cancel from a blank entry.
    QDialog dialog(parent);
    dialog.setObjectName(u"FBonehText"_s);
    dialog.setWindowTitle(u"بنه ها"_s);
    auto* edit = new ui::AEdit(&dialog);
    edit->setObjectName(u"BonehText"_s);
    edit->setMaxLength(250);
    edit->setMinimumWidth(260);
    edit->setText(current);
    const ui::OkCancel buttons = ui::LayOutOneBox(&dialog, u"شرح :"_s, edit);
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    ui::BindFunctionKeys(&dialog);
    return dialog.exec() == QDialog::Accepted ? edit->text() : QString();
}

} // namespace

PackagingKindsDialog::PackagingKindsDialog(db::Books books, QWidget* parent)
    : QDialog(parent), m_bonehs(std::move(books))
{
    setObjectName(u"FBoneh"_s);
    setWindowTitle(u"بنه ها"_s);
    resize(380, 420);
    // Set here as the default; tests may replace askText after construction to answer without a
    // window.
    askText = askDescription;

    auto* add = ui::KeyButton(this, u"BtnNew"_s, u"جديد (Ins)"_s);
    auto* edit = ui::KeyButton(this, u"BtnEdit"_s, u"ويرايش (F7)"_s);
    auto* close = ui::KeyButton(this, u"BtnClose"_s, u"خروج (Esc)"_s);
    m_grid = ui::LayOutList(this,
                            {ui::ListColumn(u"Boneh"_s, u"شرحهاي تکراري"_s, 300),
                             ui::ListColumn(u"BID"_s, u"BID"_s, 40, 0, true)},
                            u"Boneh"_s, {add, edit, close});
    // A chosen row goes to chooseRow; the escape path goes to reject, which leaves chosenText
    // empty.
    ui::OnChoice(
        m_grid, this, [this](int row) { chooseRow(row); }, [this] { reject(); });
    ui::ConnectCommand(add, &QPushButton::clicked, this, &PackagingKindsDialog::addBoneh);
    ui::ConnectCommand(edit, &QPushButton::clicked, this, &PackagingKindsDialog::editBoneh);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    ui::BindFunctionKeys(this);
    reload();
}

void PackagingKindsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_grid->setFocus();
}

void PackagingKindsDialog::reload(int bid)
{
    ui::ShowRows(m_grid, m_bonehs.openList());
    // A BID of 0 seeks no row.
    if (bid != 0)
        m_grid->gotoVal(u"BID"_s, QString::number(bid));
}

void PackagingKindsDialog::chooseRow(int row)
{
    // Rows numbered 0 or below and rows whose BID cell is empty are ignored, so only a row holding
    // a record can be chosen.
    if (row <= 0 || m_grid->model()->GetText(row, u"BID"_s).isEmpty())
        return;
    m_chosenText = m_grid->model()->GetText(row, u"Boneh"_s);
    m_chosenBid = int(m_grid->model()->GetInt(row, u"BID"_s));
    accept();
}

void PackagingKindsDialog::addBoneh()
{
    const QString text = askText(this, QString());
    // A blank or whitespace-only answer, including a cancel, saves nothing.
    if (text.trimmed().isEmpty())
        return;
    const BonehSaveResult r = m_bonehs.add(text);
    ui::ShowMessage(r.message);
    // The message is shown whatever the outcome; the list reloads only when the save went through,
    // focused on the new BID.
    if (r.saved)
        reload(r.bid);
}

void PackagingKindsDialog::editBoneh()
{
    const int row = m_grid->vFocusedRow();
    if (row <= 0 || m_grid->model()->GetText(row, u"BID"_s).isEmpty())
        return;
    const int bid = int(m_grid->model()->GetInt(row, u"BID"_s));
    const QString text = askText(this, m_grid->model()->GetText(row, u"Boneh"_s));
    if (text.trimmed().isEmpty())
        return;
    const BonehSaveResult r = m_bonehs.change(bid, text);
    ui::ShowMessage(r.message);
    // The BID was read from the row before the text box opened, so the change goes to the row that
    // was focused when F7 was pressed.
    if (r.saved)
        reload(bid);
}

QString PackagingKindsDialog::choose(const db::Books& books, QWidget* parent)
{
    PackagingKindsDialog list(books, parent);
    list.exec();
    return list.chosenText();
}

} // namespace master::forms
