/*
 * Shows a running delivery. The dialog owns a DeliveryWorker and starts it the first time it is
 * shown. Each progress signal becomes a log line, a status line and a reported signal for other
 * listeners. While the run goes, the one button asks it to stop; once finished arrives, the button
 * closes the dialog. Esc and the window's close take the same path, and deliverWithProgress wraps
 * all of this in a modal exec.
 */
#include "sms/forms/delivery_progress_dialog.h"

#include "sms/delivery_worker.h"

#include "db/books.h"
#include "db/connection.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sms::forms {

using namespace Qt::StringLiterals;

namespace {
const QString StopText = u"توقف ارسال"_s;
const QString ExitText = u"خروج"_s;
} // namespace

QString DeliveryProgressDialog::title()
{
    return u"در حال ارسال پیامک، لطفا صبر نمایید ..."_s;
}

DeliveryProgressDialog::DeliveryProgressDialog(const db::Books& books, SmsSettings settings, QWidget* parent)
    : QDialog(parent), m_worker(std::make_unique<DeliveryWorker>(books, std::move(settings)))
{
    setWindowTitle(title());
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_status = new QLabel(this);
    m_log = new QPlainTextEdit(this);
    m_log->setReadOnly(true);
    m_button = new QPushButton(StopText, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_log);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    resize(420, 260);

    connect(m_worker.get(), &DeliveryWorker::progress, this, &DeliveryProgressDialog::report);
    connect(m_worker.get(), &DeliveryWorker::finished, this, &DeliveryProgressDialog::runEnded);
    connect(m_button, &QPushButton::clicked, this, &DeliveryProgressDialog::pressButton);
}

DeliveryProgressDialog::~DeliveryProgressDialog() = default; // the worker stops and is waited for

DeliverySummary DeliveryProgressDialog::summary() const
{
    return m_worker->summary();
}

void DeliveryProgressDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent may come more than once, so the flag keeps the worker from being started twice.
    if (m_started)
        return;
    m_started = true;
    m_worker->start();
}

void DeliveryProgressDialog::report(int kind, const QString& text)
{
    const auto progress = Progress(kind);
    // Any Error marks hadError for the caller, including the per-message ones.
    if (progress == Progress::Error)
        m_hadError = true;
    m_log->appendPlainText(progressLogText(progress, text));
    if (const QString status = progressStatusText(progress); !status.isEmpty())
        m_status->setText(status);
    emit reported(kind, text);
}

void DeliveryProgressDialog::runEnded()
{
    m_finished = true;
    m_button->setText(ExitText);
    m_button->setEnabled(true);
}

void DeliveryProgressDialog::pressButton()
{
    // Before the run starts or after it ends, the button only closes. While the run goes, it asks
    // the worker to stop and disables itself until runEnded enables it again as the exit button.
    if (m_finished || !m_started) {
        accept();
        return;
    }
    // Stops between two messages: the one being handed over is finished first.
    m_worker->requestStop();
    m_button->setEnabled(false);
}

void DeliveryProgressDialog::reject()
{
    // Esc during a run becomes a stop request instead of closing the dialog over a live worker.
    if (m_finished || !m_started)
        QDialog::reject();
    else
        pressButton();
}

DeliverySummary deliverWithProgress(const db::Books& books, const SmsSettings& settings, QWidget* parent,
                                    bool* hadError)
{
    DeliveryProgressDialog dialog(books, settings, parent);
    dialog.exec();
    // hadError is optional; a null pointer skips it.
    if (hadError)
        *hadError = dialog.hadError();
    return dialog.summary();
}

} // namespace sms::forms
