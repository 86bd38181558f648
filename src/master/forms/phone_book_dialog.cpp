/*
 * Shows the PhoneBook's contacts in a list and turns the one-record dialog's fields into
 * PhoneContact values for adding and changing them. Edit and delete work on the focused row's
 * TelId: focusedTelId() yields 0 when no usable row is focused, and both commands stop on 0. After
 * an add, a change or a delete, the list is reloaded from PhoneBook::list(), seeking the touched
 * TelId when there is one. Printing builds the report from the company name and address given at
 * construction and passes it to the replaceable showReport.
 */
#include "master/forms/phone_book_dialog.h"

#include "report/forms/report_preview.h"
#include "ui/agrid.h"
#include "ui/column_kinds.h"
#include "ui/command_guard.h"
#include "ui/grid_record_dialog.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace master::forms {

namespace {

void previewReport(const report::Report& r, QWidget* parent)
{
    // The preview runs modally and is destroyed when it returns.
    report::ReportPreview preview(r, parent);
    preview.exec();
}

PhoneContact contactOf(const ui::RecordFields& fields, qint64 telId)
{
    PhoneContact c;
    c.telId = telId;
    // Maps lowercased field names to the members they fill, so a field named TelNo fills telNo.
    // Names missing from this table are ignored, and members with no matching field keep their
    // default values.
    const QHash<QString, QString*> target{{u"family"_s, &c.family},  {u"name"_s, &c.name},
                                          {u"telno"_s, &c.telNo},    {u"telno2"_s, &c.telNo2},
                                          {u"jobtel"_s, &c.jobTel},  {u"mobile"_s, &c.mobile},
                                          {u"address"_s, &c.address}};
    for (const auto& [name, value] : fields)
        if (QString* text = target.value(name.toLower()))
            *text = value.toString();
    return c;
}

} // namespace

PhoneBookDialog::PhoneBookDialog(const db::Books& books, QString companyName, QString address,
                                 QWidget* parent)
    : QDialog(parent), m_book(books), m_companyName(std::move(companyName)), m_address(std::move(address))
{
    setObjectName(u"FTel"_s);
    setWindowTitle(u"دفترچه تلفن"_s);
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 480);
    showReport = previewReport;

    auto* add = ui::KeyButton(this, u"BtnNew"_s, u"جديد (F6)"_s);
    auto* edit = ui::KeyButton(this, u"BtnEdit"_s, u"ويرايش (F7)"_s);
    auto* remove = ui::KeyButton(this, u"BtnDelete"_s, u"حذف (F8)"_s);
    auto* print = ui::KeyButton(this, u"BtnPrint"_s, u"پرينت (F9)"_s);
    auto* close = ui::KeyButton(this, u"BtnClose"_s, u"خروج (Esc)"_s);
    // The identifier is shown but not typed: the books give it.
    ui::AGridColumn telId = ui::ListColumn(u"TelId"_s, u"شماره مشخصه"_s, 70, 0);
    telId.SystemCol = true;
    m_grid = ui::LayOutList(
        this,
        {ui::RowNumberColumn(), telId, ui::ListColumn(u"Family"_s, u"نام خانوادگي"_s, 130),
         ui::ListColumn(u"Name"_s, u"نام"_s, 100), ui::ListColumn(u"TelNo"_s, u"شماره تلفن"_s, 100, 0),
         ui::ListColumn(u"TelNo2"_s, u"شماره تلفن 2"_s, 100, 0),
         ui::ListColumn(u"JobTel"_s, u"تلفن محل کار"_s, 100, 0),
         ui::ListColumn(u"Mobile"_s, u"موبايل"_s, 100, 0), ui::ListColumn(u"Address"_s, u"آدرس"_s, 220)},
        u"Family"_s, {add, edit, remove, print, close});
    connect(m_grid, &ui::AGrid::OnAEscape, this, &QDialog::reject);
    ui::ConnectCommand(add, &QPushButton::clicked, this, &PhoneBookDialog::addContact);
    ui::ConnectCommand(edit, &QPushButton::clicked, this, &PhoneBookDialog::editContact);
    ui::ConnectCommand(remove, &QPushButton::clicked, this, &PhoneBookDialog::removeContact);
    ui::ConnectCommand(print, &QPushButton::clicked, this, &PhoneBookDialog::print);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    ui::BindFunctionKeys(this);
    reload();
}

void PhoneBookDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_grid->setFocus();
}

void PhoneBookDialog::reload(qint64 telId)
{
    ui::ShowRows(m_grid, m_book.list());
    if (telId != 0)
        m_grid->gotoVal(u"TelId"_s, QString::number(telId));
}

qint64 PhoneBookDialog::focusedTelId() const
{
    const int row = m_grid->vFocusedRow();
    // Row numbers start at 1, and a focus past LastAffectedRow is on a row without data. Both
    // cases give 0, the value the edit and delete commands treat as nothing focused.
    if (row < 1 || row > m_grid->model()->LastAffectedRow())
        return 0;
    return m_grid->model()->GetInt(row, u"TelId"_s);
}

void PhoneBookDialog::addContact()
{
    const std::optional<ui::RecordFields> fields = ui::AskNewRecord(m_grid, this);
    if (!fields)
        return;
    // A telId of 0 marks a new contact; the result carries the identifier the books gave, which
    // reload seeks when it is non-zero.
    const PhoneSaveResult r = m_book.add(contactOf(*fields, 0));
    ui::ShowMessage(r.message);
    // The list reloads after every add, saved or not; a zero telId then seeks no row.
    reload(r.telId);
}

void PhoneBookDialog::editContact()
{
    const qint64 telId = focusedTelId();
    if (telId == 0)
        return;
    // The identifier is read before the dialog opens, so the change is saved under the row that
    // was focused when the command started.
    const std::optional<ui::RecordFields> fields = ui::AskChangedRecord(m_grid, this);
    if (!fields)
        return;
    const PhoneSaveResult r = m_book.save(contactOf(*fields, telId));
    ui::ShowMessage(r.message);
    reload(telId);
}

void PhoneBookDialog::removeContact()
{
    const qint64 telId = focusedTelId();
    if (telId == 0)
        return;
    // Only an explicit Yes deletes; any other answer keeps the contact.
    if (ui::Prompt::current().ask(PhoneBook::removeQuestion(), ui::Prompt::Buttons::YesNo) !=
        ui::Prompt::Answer::Yes)
        return;
    m_book.remove(telId);
    // Reloaded with no TelId to seek, since the deleted contact is gone.
    reload();
}

void PhoneBookDialog::print()
{
    showReport(m_book.printedList(m_companyName, m_address), this);
}

} // namespace master::forms
