/*
 * Edits the reminders of one day in a fixed-size grid and writes them back through Reminders.
 * loadDate() is the only place that sets m_loadedDate, the date box, its long Jalali wording and
 * the grid rows. Saves, deletes and moves work on m_loadedDate, not on the date box's text.
 * eventFilter watches the date box: leaving it with a valid new date loads that day, and leaving
 * it empty brings a notice and returns the focus to it. storeGrid() wraps save() with its
 * messages, and reject() may call storeGrid() before closing.
 */
#include "master/forms/reminder_dialog.h"

#include "db/error.h"
#include "foundation/date_text.h"
#include "foundation/jalali_calendar.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace master::forms {

namespace {

// Grid rows start at 1 and the code here uses rows up to GridCapacity - 1, so at most 499 lines of
// a day are shown.
constexpr int GridCapacity = 500;

QString noDateMessage()
{
    return u"عمليات بدون تاريخ امکان پذير نمي باشد"_s;
}

} // namespace

ReminderDialog::ReminderDialog(const db::Books& books, const QString& workingDate, QWidget* parent)
    : QDialog(parent), m_reminders(books)
{
    setObjectName(u"FReminder"_s);
    setWindowTitle(u"ثبت يادآوري ها"_s);
    setLayoutDirection(Qt::RightToLeft);
    buildControls();
    loadDate(workingDate);
    // At most the screen's width less 100 and height less 300, 5 pixels from the top, centred.
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Example: on a 1366×728 area the size is 760 by 428, since the height is max(300,
        // min(560, 428)). The height never drops below 300.
        resize(qMin(760, area.width() - 100), qMax(300, qMin(560, area.height() - 300)));
        move(area.x() + (area.width() - width()) / 2, area.y() + 5);
    }
}

void ReminderDialog::buildControls()
{
    m_date = new ui::AEdit(ui::AEdit::Style::Date, this);
    m_date->setObjectName(u"Tarikh"_s);
    m_date->setMaxLength(10);
    m_date->setFixedWidth(110);
    // The filter turns Enter into a move to the grid and loads a new date when the field loses
    // focus.
    m_date->installEventFilter(this);
    m_dateWords = new QLabel(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"تاريخ:"_s, this));
    top->addWidget(m_date);
    top->addWidget(m_dateWords, 1);

    ui::AGridColumn radif;
    radif.Name = u"Radif"_s;
    radif.Title = u"رديف"_s;
    radif.Width = 50;
    radif.Radif = true;
    ui::AGridColumn sharh;
    sharh.Name = u"Sharh"_s;
    sharh.Title = u"شرح"_s;
    sharh.Width = 480;
    sharh.Editable = true;
    ui::AGridColumn status;
    status.Name = u"Status"_s;
    status.Title = u"وضعيت"_s;
    status.Width = 150;
    status.Editable = true;
    status.BoxStyle = ui::ComboDropDownList;
    // gridLines counts a line as done only when its trimmed status equals doneText; any other text
    // saves as not done.
    status.Items = {Reminders::notDoneText(), Reminders::doneText()};
    status.ColDef = Reminders::notDoneText();
    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid1"_s);
    m_grid->setColumns({radif, sharh, status});
    m_grid->setRows(GridCapacity);

    QPushButton* previous = ui::KeyButton(this, u"قبلي(F3)"_s);
    QPushButton* next = ui::KeyButton(this, u"بعدي(F4)"_s);
    QPushButton* save = ui::KeyButton(this, u"ذخيره(F2)"_s);
    QPushButton* deleteRow = ui::KeyButton(this, u"حذف سطر(F5)"_s);
    QPushButton* deleteDay = ui::KeyButton(this, u"حذف (F8)"_s);
    QPushButton* exit = ui::KeyButton(this, u"خروج(Esc)"_s);
    ui::ConnectCommand(previous, &QPushButton::clicked, this, &ReminderDialog::goPrevious);
    ui::ConnectCommand(next, &QPushButton::clicked, this, &ReminderDialog::goNext);
    connect(save, &QPushButton::clicked, this, [this] { storeGrid(); });
    ui::ConnectCommand(deleteRow, &QPushButton::clicked, this, &ReminderDialog::deleteRow);
    ui::ConnectCommand(deleteDay, &QPushButton::clicked, this, &ReminderDialog::deleteDay);
    connect(exit, &QPushButton::clicked, this, &ReminderDialog::reject);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {previous, next, save, deleteRow, deleteDay, exit})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    ui::BindFunctionKeys(this);
}

void ReminderDialog::loadDate(const QString& date)
{
    m_loadedDate = date;
    m_date->setText(date);
    m_dateWords->setText(foundation::LongJalaliDate(date));
    ui::AGridModel* model = m_grid->model();
    // Clearing first keeps lines of the day shown before from carrying over.
    model->clear();
    const QList<Reminder> lines = m_reminders.day(date);
    // Line i goes to row i + 1 because grid rows start at 1; the bound stops at row 499.
    for (int i = 0; i < lines.size() && i + 1 < GridCapacity; ++i) {
        model->SetText(i + 1, u"Sharh"_s, lines.at(i).sharh);
        model->SetText(i + 1, u"Status"_s,
                       lines.at(i).done ? Reminders::doneText() : Reminders::notDoneText());
    }
    m_grid->viewport()->update();
}

void ReminderDialog::showDate(const QString& date)
{
    loadDate(date);
    focusFirstEmptyRow();
}

QList<Reminder> ReminderDialog::gridLines() const
{
    QList<Reminder> lines;
    const ui::AGridModel& model = *m_grid->model();
    // Rows 1 to LastAffectedRow are read, so blank rows between filled ones come back as empty
    // lines and rows after that bound are left out.
    for (int row = 1; row <= model.LastAffectedRow(); ++row)
        lines.append({model.GetText(row, u"Sharh"_s),
                      model.GetText(row, u"Status"_s).trimmed() == Reminders::doneText()});
    return lines;
}

void ReminderDialog::focusFirstEmptyRow()
{
    const QList<Reminder> lines = gridLines();
    // Starts one past the last line and steps back over trailing blank descriptions. Example: for
    // lines A, blank, blank the row goes 4, 3, 2, which is the first blank after A; with no lines
    // the row is 1.
    int row = int(lines.size()) + 1;
    while (row > 1 && lines.at(row - 2).sharh.trimmed().isEmpty())
        --row;
    m_grid->setFocus();
    m_grid->goToCell(qMin(row, GridCapacity - 1), u"Sharh"_s);
}

void ReminderDialog::save()
{
    m_reminders.saveDay(m_loadedDate, gridLines());
}

bool ReminderDialog::storeGrid()
{
    // With no loaded date there is no day to write to, so nothing is saved and false is returned.
    if (m_loadedDate.isEmpty()) {
        ui::Prompt::current().notice(noDateMessage());
        return false;
    }
    try {
        save();
    } catch (const db::Error& e) {
        // A refused save keeps the grid as typed and returns false, which stops reject() from
        // closing.
        ui::Prompt::current().error(u"عدم ثبت اطلاعات"_s + u'\n' + e.message());
        return false;
    }
    ui::Prompt::current().showWarning(u"اطلاعات با موفقيت ذخيره گرديد"_s, 1);
    loadDate(m_loadedDate);
    return true;
}

void ReminderDialog::goPrevious()
{
    // When no earlier day exists, the current day stays loaded and is not reloaded; the focus
    // moves in either case.
    if (const std::optional<QString> date = m_reminders.previousDate(m_loadedDate))
        loadDate(*date);
    focusFirstEmptyRow();
}

void ReminderDialog::goNext()
{
    if (const std::optional<QString> date = m_reminders.nextDate(m_loadedDate))
        loadDate(*date);
    focusFirstEmptyRow();
}

void ReminderDialog::deleteRow()
{
    const int row = m_grid->vFocusedRow();
    if (row < 1 || row > m_grid->model()->LastAffectedRow())
        return;
    if (ui::Prompt::current().ask(u"آيا مايل به حذف اين رديف هستيد؟"_s, ui::Prompt::Buttons::OkCancel) !=
        ui::Prompt::Answer::Ok)
        return;
    // The row leaves the grid only, and setRows sets the count back to GridCapacity. The books
    // change at the next save.
    m_grid->model()->DeleteGridRow(row);
    m_grid->model()->setRows(GridCapacity);
}

void ReminderDialog::deleteDay()
{
    if (ui::Prompt::current().ask(u"کليه اطلاعات ثبت شده در اين روز حذف گردد؟"_s,
                                  ui::Prompt::Buttons::OkCancel) != ui::Prompt::Answer::Ok)
        return;
    // The day is deleted in the books at once; reloading then shows what the books hold for that
    // date.
    m_reminders.deleteDay(m_loadedDate);
    loadDate(m_loadedDate);
}

void ReminderDialog::reject()
{
    // Yes saves first and closes only if the save went through; any other answer closes without
    // saving. Esc and the exit button both come here.
    if (ui::Prompt::current().ask(u"آيا اطلاعات جديد ذخيره گردد؟"_s, ui::Prompt::Buttons::YesNo) ==
            ui::Prompt::Answer::Yes &&
        !storeGrid())
        return;
    QDialog::reject();
}

bool ReminderDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_date)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_grid->setFocus(); // leaving the field loads its date
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window or to a popup is not treated as leaving the field.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        QString date = m_date->text().trimmed();
        if (date.isEmpty()) {
            // The notice and the refocus are deferred to the event loop so they do not run inside
            // the focus change being delivered.
            QTimer::singleShot(0, this, [this] {
                ui::Prompt::current().notice(noDateMessage());
                m_date->setFocus();
            });
        } else if (foundation::IsDate(date) && date != m_loadedDate) {
            showDate(date);
        }
    }
    // Returning false lets the date box still receive every event except the Enter handled above.
    return false;
}

} // namespace master::forms
