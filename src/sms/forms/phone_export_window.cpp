/*
 * Drives a phone export from a dialog. Each startExport makes a fresh PhoneExportWorker for one
 * path and wires its started, maximumKnown, stepped, failed and finished signals to the status
 * label and progress bar. The first show starts an export to the given path, and the file button
 * starts another after a new path is picked. runEnded reports a failure and keeps the window open;
 * it closes it as rejected after a user stop, or as accepted after opening the file's folder.
 * Stop, Esc and the window's close all go through askToStop while a run is live.
 */
#include "sms/forms/phone_export_window.h"

#include "sms/phone_export_worker.h"

#include "db/connection.h"
#include "foundation/host_tools.h"
#include "ui/prompt.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace sms::forms {

using namespace Qt::StringLiterals;

QString PhoneExportWindow::title()
{
    return u"خروجی به گوشی اندروید"_s;
}

PhoneExportWindow::PhoneExportWindow(db::Books books, QString path, QWidget* parent)
    : QDialog(parent), m_books(std::move(books)), m_status(new QLabel(this)),
      m_progress(new QProgressBar(this)), m_pathBox(new QLineEdit(path, this)),
      m_stop(new QPushButton(u"توقف"_s, this)), m_file(new QPushButton(u"انتخاب مسير فايل"_s, this))
{
    setObjectName(u"TFExportAndroid"_s);
    setWindowTitle(title());
    setLayoutDirection(Qt::RightToLeft);
    m_pathBox->setReadOnly(true);
    m_pathBox->setLayoutDirection(Qt::LeftToRight);
    m_stop->setEnabled(false);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_pathBox, 1);
    pathRow->addWidget(m_file);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pathRow);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addWidget(m_stop, 0, Qt::AlignHCenter);
    resize(520, 160);

    choosePath = [this](const QString& current) {
        return QFileDialog::getSaveFileName(this, QString(), current, u"Kelvaran Info files (*.hinfo)"_s);
    };
    // A failure to open the folder is shown only when the host gives a message.
    openFolder = [](const QString& folder) {
        const foundation::HostResult r = foundation::openFolder(folder);
        if (!r.started && !r.message.isEmpty())
            ui::Prompt::current().notice(r.message);
    };
    connect(m_stop, &QPushButton::clicked, this, &PhoneExportWindow::pressStop);
    connect(m_file, &QPushButton::clicked, this, &PhoneExportWindow::chooseFile);
}

PhoneExportWindow::~PhoneExportWindow() = default; // the worker stops and is waited for

bool PhoneExportWindow::isRunning() const
{
    return m_worker && m_worker->isRunning();
}

void PhoneExportWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    startExport(m_pathBox->text());
}

void PhoneExportWindow::startExport(const QString& path)
{
    // The failure state of the previous run is cleared, since runEnded reads m_failed to choose
    // between error and success.
    m_failed = false;
    m_error.clear();
    m_worker = std::make_unique<PhoneExportWorker>(m_books, path);
    connect(m_worker.get(), &PhoneExportWorker::started, this, [this] {
        m_stop->setEnabled(true);
        m_file->setEnabled(false);
        m_progress->setRange(0, 0); // moving while the books are read
        m_status->setText(u"در حال دريافت اطلاعات از بانک اطلاعاتي ..."_s);
    });
    connect(m_worker.get(), &PhoneExportWorker::maximumKnown, this, [this](int max) {
        // qMax keeps the maximum at least 1, so a zero-record export gives a determinate, empty
        // bar instead of the busy range 0..0 that setRange(0, 0) means.
        m_progress->setRange(0, qMax(1, max));
        m_progress->setValue(0);
        m_status->setText(u"در حال ذخيره اطلاعات در فايل ..."_s);
    });
    connect(m_worker.get(), &PhoneExportWorker::stepped, m_progress, &QProgressBar::setValue);
    connect(m_worker.get(), &PhoneExportWorker::failed, this, [this](const QString& message) {
        m_failed = true;
        m_error = message;
        m_status->setText(u"خطا در عمليات !"_s);
    });
    connect(m_worker.get(), &PhoneExportWorker::finished, this, &PhoneExportWindow::runEnded);
    m_worker->start();
}

void PhoneExportWindow::runEnded(bool stopped)
{
    // Waits up to two seconds for the worker's thread to end before the window reacts to the
    // result.
    m_worker->wait(2000);
    m_stop->setEnabled(false);
    m_file->setEnabled(true);
    ui::Prompt& prompt = ui::Prompt::current();
    if (m_failed) {
        prompt.error(m_error);
        // After a failure the window stays open, so clearing m_closing means a later close during
        // a new run asks again.
        m_closing = false;
        return;
    }
    if (stopped) {
        prompt.notice(u"عمليات توسط کاربر متوقف شد"_s);
        done(QDialog::Rejected);
        return;
    }
    // Only a successful run opens the folder of the written file.
    openFolder(QFileInfo(m_worker->path()).absolutePath());
    prompt.notice(u"عمليات با موفقيت به پايان رسيد"_s);
    done(QDialog::Accepted);
}

bool PhoneExportWindow::askToStop(const QString& question)
{
    if (ui::Prompt::current().ask(question, ui::Prompt::Buttons::YesNo) != ui::Prompt::Answer::Yes)
        return false;
    // Stops between two records; the file is not kept. The end of the run closes the window.
    m_closing = true;
    m_worker->requestStop();
    m_stop->setEnabled(false);
    return true;
}

void PhoneExportWindow::pressStop()
{
    if (isRunning())
        askToStop(u"مطمئنيد که ميخواهيد عمليات را متوقف نماييد ؟"_s);
}

void PhoneExportWindow::closeEvent(QCloseEvent* event)
{
    if (isRunning()) {
        // The close is refused while the run goes; runEnded closes the window itself once the
        // worker has stopped.
        event->ignore();
        if (!m_closing)
            askToStop(u"برنامه در حال ساخت فايل خروجي مي باشد"_s + u'\r' + u"عمليات متوقف شود ؟"_s);
        return;
    }
    QDialog::closeEvent(event);
}

void PhoneExportWindow::reject()
{
    if (isRunning()) {
        if (!m_closing)
            askToStop(u"برنامه در حال ساخت فايل خروجي مي باشد"_s + u'\r' + u"عمليات متوقف شود ؟"_s);
        return;
    }
    QDialog::reject();
}

void PhoneExportWindow::chooseFile()
{
    if (isRunning())
        return;
    // An unset choosePath or a cancelled save dialog gives an empty path, which only shows a
    // notice.
    const QString path = choosePath ? choosePath(m_pathBox->text()).trimmed() : QString();
    if (path.isEmpty()) {
        ui::Prompt::current().notice(u"مسير ذخيره فايل را مشخص نماييد"_s);
        return;
    }
    m_pathBox->setText(path);
    startExport(path);
}

} // namespace sms::forms
