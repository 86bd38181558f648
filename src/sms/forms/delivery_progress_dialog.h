#pragma once

#include "sms/delivery.h"
#include "sms/sms_settings.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Books;
}

namespace sms {
class DeliveryWorker;
}

namespace sms::forms {

// "در حال ارسال پیامک، لطفا صبر نمایید ...": runs one delivery of the queue on its worker thread
// and shows its reports as they arrive; the screen stays responsive. The button stops the run
// between two messages ("توقف ارسال") and, once the run has ended, closes the window ("خروج").
class DeliveryProgressDialog final : public QDialog {
    Q_OBJECT
public:
    DeliveryProgressDialog(const db::Books& books, SmsSettings settings, QWidget* parent = nullptr);
    ~DeliveryProgressDialog() override;

    QLabel* statusLabel() const { return m_status; }
    QPlainTextEdit* log() const { return m_log; }
    QPushButton* button() const { return m_button; }

    bool hasFinished() const { return m_finished; }
    bool hadError() const { return m_hadError; } // a report of an error arrived
    DeliverySummary summary() const;

    static QString title();

signals:
    void reported(int kind, const QString& text); // each report of the run, as it arrives

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override; // Esc and the window's close: stop first, close once ended

private:
    void report(int kind, const QString& text);
    void pressButton();
    void runEnded();

    std::unique_ptr<DeliveryWorker> m_worker;
    bool m_started = false;
    bool m_finished = false;
    bool m_hadError = false;
    QLabel* m_status = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QPushButton* m_button = nullptr;
};

// Delivers what the queue of `books` holds behind the progress window (modal); returns when the
// user has closed it.
DeliverySummary deliverWithProgress(const db::Books& books, const SmsSettings& settings, QWidget* parent,
                                    bool* hadError = nullptr);

} // namespace sms::forms
