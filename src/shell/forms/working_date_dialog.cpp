/*
 * Lets the user confirm or type the working date in a masked box. Each complete and valid entry at
 * once sets the report range in the state and shows the long Jalali form. Confirming writes the
 * date as the working-date override and accepts. A one-second timer keeps the clock label current,
 * and cancelling is refused until the box has held a valid date.
 */
#include "shell/forms/working_date_dialog.h"

#include "foundation/date_text.h"
#include "foundation/format_settings.h"
#include "foundation/jalali_calendar.h"
#include "session/program_state.h"
#include "shell/clock_text.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QTimer>

namespace shell {

WorkingDateDialog::WorkingDateDialog(session::ProgramState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_date(new QLineEdit(this)), m_longDate(new QLabel(this)),
      m_clock(new QLabel(this)), m_ok(new QPushButton(QStringLiteral("تائيـد "), this)),
      m_cancel(new QPushButton(QStringLiteral("لغـو "), this))
{
    setObjectName(QStringLiteral("FSetDate"));
    setWindowTitle(QStringLiteral("      تائيد  تاريخ پيش فرض برنامه"));
    m_date->setObjectName(QStringLiteral("MaskEdit1"));
    // With '_' as the blank, the display text keeps an underscore in every unfilled place until
    // all eight digits are typed.
    m_date->setInputMask(QStringLiteral("9999/99/99;_"));
    m_date->setLayoutDirection(Qt::LeftToRight);
    m_date->setAlignment(Qt::AlignCenter);
    QFont big = font();
    big.setPointSize(16);
    big.setBold(true);
    m_date->setFont(big);
    m_longDate->setFont(big);
    m_longDate->setStyleSheet(QStringLiteral("color: #00008b;"));
    m_ok->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_date, 0, 0);
    grid->addWidget(m_longDate, 0, 1, 1, 2);
    grid->addWidget(m_clock, 1, 0);
    grid->addWidget(m_ok, 2, 1);
    grid->addWidget(m_cancel, 2, 2);
    grid->setColumnStretch(1, 1);

    connect(m_date, &QLineEdit::textChanged, this, &WorkingDateDialog::dateChanged);
    // Enter in the date box only moves the focus to the OK button; confirming still takes a press
    // of that button.
    connect(m_date, &QLineEdit::returnPressed, m_ok, qOverload<>(&QWidget::setFocus));
    ui::ConnectCommand(m_ok, &QPushButton::clicked, this, &WorkingDateDialog::confirm);
    ui::ConnectCommand(m_cancel, &QPushButton::clicked, this, &WorkingDateDialog::reject);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] { m_clock->setText(ClockText(QTime::currentTime())); });
    timer->start(1000);
    // Set at once so the clock is not blank for the first second before the timer fires.
    m_clock->setText(ClockText(QTime::currentTime()));

    m_date->setText(m_state.WorkingDate());
    // Run explicitly so a valid starting date sets the report range and allows cancelling from the
    // start.
    dateChanged();
    setMinimumWidth(460);
}

QString WorkingDateDialog::badDateText()
{
    return QStringLiteral("تاريخ وارد شده صحيح نمي باشد");
}

void WorkingDateDialog::dateChanged()
{
    const QString text = m_date->displayText();
    // Any unfilled place of the mask ends the check, so partial typing changes nothing.
    if (text.contains(u'_') || text.contains(u' '))
        return;
    if (!foundation::IsDateText(text))
        return;
    // Both ends take the same date, a one-day report range. Invalid entries leave the earlier
    // range and m_validPresent as they were; the flag is never set back to false.
    m_state.reportFromDate = text;
    m_state.reportToDate = text;
    m_longDate->setText(foundation::LongJalaliDate(text));
    m_validPresent = true;
}

void WorkingDateDialog::confirm()
{
    const QString text = m_date->displayText();
    // The same test dateChanged uses; on failure the override is cleared, so the state holds no
    // override until a valid date is confirmed.
    if (text.contains(u'_') || text.contains(u' ') || !foundation::IsDateText(text)) {
        ui::Prompt::current().notice(badDateText());
        m_state.workingDateOverride.clear();
        return;
    }
    m_state.workingDateOverride = text;
    accept();
}

void WorkingDateDialog::reject()
{
    // Closing is allowed only once the box has held a valid date; the override is left alone.
    if (!m_validPresent)
        return;
    // Applied again before closing, so the settings are fixed whichever way the dialog ends.
    foundation::FixFormatSettings();
    QDialog::reject();
}

void WorkingDateDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape goes through this class's reject, so it is refused in the same way until a valid date
    // has been shown.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace shell
