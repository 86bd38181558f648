/*
 * Builds a modal wait window whose text, font size and width follow the chosen face, with a
 * progress bar kept hidden until setProgress reports a positive total. Esc is swallowed, and close
 * requests are ignored while m_closable is false. No method here changes that flag; the header
 * makes WaitingWork a friend.
 */
#include "shell/forms/please_wait_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace shell {

PleaseWaitWindow::PleaseWaitWindow(Face face, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_text(new QLabel(this)),
      m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("FWait"));
    setWindowTitle(shortText());
    setWindowModality(Qt::ApplicationModal);
    m_text->setObjectName(QStringLiteral("lblWait"));
    m_text->setText(face == Face::Short ? shortText() : longText());
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setStyleSheet(QStringLiteral("color: red;"));
    QFont font = m_text->font();
    font.setPointSize(face == Face::Short ? 16 : 20);
    font.setBold(true);
    m_text->setFont(font);
    m_progress->setObjectName(QStringLiteral("prgWait"));
    m_progress->setVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_progress);
    setFixedWidth(face == Face::Short ? 280 : 550);
}

QString PleaseWaitWindow::shortText()
{
    return QStringLiteral(". . . لطفا صبر کنيد . . . ");
}

QString PleaseWaitWindow::longText()
{
    return QStringLiteral(
        "لطفا تا پايان عمليات صبور باشيد و از خاموش کردن و ريست کردن کامپيوتر جدا خودداري فرمائيد");
}

void PleaseWaitWindow::setProgress(int done, int total)
{
    m_progress->setVisible(total > 0);
    // The maximum is at least 1, so a zero or negative total never gives the 0..0 range that
    // QProgressBar shows as a busy indicator. done is clamped into the range: done 7 of total 5
    // shows 5, and done -2 shows 0.
    m_progress->setRange(0, qMax(total, 1));
    m_progress->setValue(qBound(0, done, qMax(total, 1)));
}

void PleaseWaitWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void PleaseWaitWindow::closeEvent(QCloseEvent* event)
{
    if (!m_closable) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace shell
