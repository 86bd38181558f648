#pragma once

#include "db/books.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace sms {
class PhoneExportWorker;
}

namespace sms::forms {

// "خروجی به گوشی اندروید": writes the phone application's file on a worker thread as soon as it
// shows, with a progress bar and the status of the run; at the end it opens the file's folder and
// closes. "توقف" (or closing the window) asks first, then stops the run and leaves no file; the
// file button writes the export again to another path.
class PhoneExportWindow final : public QDialog {
    Q_OBJECT
public:
    PhoneExportWindow(db::Books books, QString path, QWidget* parent = nullptr);
    ~PhoneExportWindow() override;

    // Replaceable steps (tests): the save dialog and the file manager.
    std::function<QString(const QString& current)> choosePath;
    std::function<void(const QString& folder)> openFolder;

    QLabel* statusLabel() const { return m_status; }
    QProgressBar* progressBar() const { return m_progress; }
    QLineEdit* pathBox() const { return m_pathBox; }
    QPushButton* stopButton() const { return m_stop; }
    QPushButton* fileButton() const { return m_file; }
    bool isRunning() const;

    static QString title();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void startExport(const QString& path);
    void runEnded(bool stopped);
    bool askToStop(const QString& question);
    void stopAndClose();
    void pressStop();
    void chooseFile();

    db::Books m_books;
    std::unique_ptr<PhoneExportWorker> m_worker;
    bool m_started = false;
    bool m_failed = false;
    bool m_closing = false;
    QString m_error;
    QLabel* m_status;
    QProgressBar* m_progress;
    QLineEdit* m_pathBox;
    QPushButton* m_stop;
    QPushButton* m_file;
};

} // namespace sms::forms
