#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace shell {

// The please-wait window of long work (backups, restores, building a company): a red line of text
// and, where the work can tell how far it is, a progress bar.
class PleaseWaitWindow : public QDialog {
    Q_OBJECT
public:
    enum class Face {
        Short, // ". . . لطفا صبر کنيد . . . "
        Long,  // the request not to switch the computer off
    };

    explicit PleaseWaitWindow(Face face, QWidget* parent = nullptr);

    static QString shortText();
    static QString longText();

    QLabel* textLabel() const { return m_text; }
    QProgressBar* progressBar() const { return m_progress; }
    // Shows how far the work is; hidden until the first call.
    void setProgress(int done, int total);

protected:
    void keyPressEvent(QKeyEvent* event) override; // Esc does not close it: the work goes on
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_text;
    QProgressBar* m_progress;
    bool m_closable = false;

    friend class WaitingWork;
};

} // namespace shell
