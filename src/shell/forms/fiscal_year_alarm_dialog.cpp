/*
 * Shows the fiscal-year alarm text from FiscalYearAlarm::text in large bold white on green, with a
 * "نمایش" box ticked by default and an exit button. However the dialog ends, done reads the box
 * and, when it is unticked, asks the alarm to silence itself before closing.
 */
#include "shell/forms/fiscal_year_alarm_dialog.h"

#include "shell/fiscal_year_alarm.h"
#include "ui/command_guard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

FiscalYearAlarmDialog::FiscalYearAlarmDialog(FiscalYearAlarm& alarm, const QString& workingDateYear,
                                             QWidget* parent)
    : QDialog(parent), m_alarm(alarm), m_show(new QCheckBox(QStringLiteral("نمایش"), this)),
      m_exit(new QPushButton(QStringLiteral("خروج (Esc)"), this))
{
    setObjectName(QStringLiteral("FAlarmMaliYear"));
    setWindowTitle(QStringLiteral("هشدار سال مالی"));
    // Without auto-fill, the palette's Window colour would not be painted behind the labels.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 160, 0));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    auto* text = new QLabel(FiscalYearAlarm::text(workingDateYear), this);
    text->setObjectName(QStringLiteral("lblText"));
    QFont big = font();
    big.setPointSize(14);
    big.setBold(true);
    text->setFont(big);
    m_show->setChecked(true);
    auto* row = new QHBoxLayout;
    row->addWidget(m_show);
    row->addStretch();
    row->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize); // the window follows the text
    connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);
}

// Every close passes through done, both the exit button's accept and the reject that Esc triggers,
// so the box is read whichever way the window closes.
void FiscalYearAlarmDialog::done(int result)
{
    if (!m_show->isChecked())
        ui::Guarded([this] { m_alarm.silence(); });
    QDialog::done(result);
}

} // namespace shell
