/*
 * Builds a modal, right-to-left warning dialog: an icon, a centred unwrapped message and one
 * centred OK button, with the width fitted to the message's widest line. The dialog can also close
 * itself after a count of seconds. The constructor lays out the dialog and arms the timer, tick
 * counts the seconds down, and ShowWarning builds a box and hands it to ExecOwned.
 */
#include "ui/warning_box.h"

#include "ui/owned_dialog.h"

#include "ui/prompt.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

namespace {

// The label does not wrap, so the box must fit its longest line. Text with no newline is one line,
// and empty text gives 0.
int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

} // namespace

WarningBox::WarningBox(const QString& text, int seconds, QWidget* parent)
    : QDialog(parent), m_label(new QLabel(text, this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_timer(new QTimer(this)), m_secondsLeft(seconds)
{
    setObjectName(QStringLiteral("Form108"));
    setWindowTitle(Prompt::warningTitle());
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);

    auto* icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(side, side));
    m_label->setWordWrap(false);
    m_label->setAlignment(Qt::AlignCenter);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(m_label, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // The box is as wide as its text plus room for the icon and margins, never narrower than 200.
    const int width = qMax(200, widestLine(m_label->fontMetrics(), text) + 100);
    // The layout's own minimum wins when it is wider than the width derived from the text.
    setFixedWidth(qMax(width, layout->minimumSize().width()));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // With negative seconds, only OK closes the box. With zero, the accept is queued for the event
    // loop instead of being called here, so it runs once the dialog has been shown.
    if (seconds >= 0) {
        m_timer->setInterval(1000);
        connect(m_timer, &QTimer::timeout, this, &WarningBox::tick);
        if (seconds == 0)
            QTimer::singleShot(0, this, &QDialog::accept);
        else
            m_timer->start();
    }
}

void WarningBox::tick()
{
    // With 3 seconds, the ticks leave 2, 1 and then 0. The third tick stops the timer and accepts.
    if (--m_secondsLeft <= 0) {
        m_timer->stop();
        accept();
    }
}

void WarningBox::ShowWarning(const QString& text, int seconds, QWidget* parent)
{
    // Without a parent, the application's active window becomes the parent.
    ExecOwned(new WarningBox(text, seconds, parent ? parent : QApplication::activeWindow()));
}

} // namespace ui
