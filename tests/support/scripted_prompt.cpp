#include "support/scripted_prompt.h"

#include "ui/message_box_prompt.h"
#include "ui/owned_dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace testsupport {

namespace {
QString shownTitle(const QString& title)
{
    return title.isEmpty() ? ui::Prompt::systemTitle() : title;
}
} // namespace

ScriptedPrompt::ScriptedPrompt()
{
    m_showsBoxes = qobject_cast<QApplication*>(QCoreApplication::instance()) &&
                   QGuiApplication::platformName() == QStringLiteral("xcb");
    m_previous = ui::Prompt::install(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    ui::Prompt::install(m_previous);
}

void ScriptedPrompt::showBox(const Message& message, Answer answer)
{
    if (!m_showsBoxes)
        return;
    const QMessageBox::StandardButton pressed = ui::StandardButtonOf(answer);
    const QPointer<QWidget> below = QApplication::activeWindow();
    // Owned as the program's own boxes are: the window under it may be freed while it is up.
    const QPointer<QMessageBox> box = new QMessageBox(QMessageBox::NoIcon, message.title, message.text,
                                                      ui::StandardButtonsOf(message.buttons), below);
    box->setObjectName(scriptedPromptBoxName());
    // Answered once the window manager has activated the box (the focus has then left the screen),
    // or after a second and a half of asking, should no window manager ever activate it.
    QTimer answerer;
    answerer.setInterval(5);
    int polls = 0;
    QObject::connect(&answerer, &QTimer::timeout, box, [&, box] {
        if (!box->isVisible())
            return;
        if (!box->isActiveWindow() && ++polls < 300)
            return;
        answerer.stop();
        box->done(pressed);
    });
    answerer.start();
    ui::ExecOwned(box);
    // A user types on once the window under the box has the keyboard again: the window manager
    // gives it back a moment after the box has gone.
    if (below)
        (void)QTest::qWaitFor([&] { return !below || !below->isVisible() || below->isActiveWindow(); }, 2000);
}

void ScriptedPrompt::notice(const QString& text, const QString& title)
{
    m_messages.append({Kind::Notice, shownTitle(title), text});
    showBox(m_messages.last(), Answer::Ok);
}

void ScriptedPrompt::error(const QString& text, const QString& title)
{
    m_messages.append({Kind::Error, shownTitle(title), text});
    showBox(m_messages.last(), Answer::Ok);
}

ui::Prompt::Answer ScriptedPrompt::ask(const QString& text, Buttons buttons, const QString& title, Answer)
{
    m_messages.append({Kind::Question, shownTitle(title), text, 0, buttons});
    if (m_answers.isEmpty() && m_answerer) {
        const Message shown = m_messages.last();
        const Answer a = m_answerer(shown);
        showBox(shown, a);
        return a;
    }
    if (m_answers.isEmpty()) {
        m_unanswered = true;
        QTest::qFail(qPrintable(QStringLiteral("unscripted question: ") + text), __FILE__, __LINE__);
        return Answer::Cancel;
    }
    const Answer a = m_answers.takeFirst();
    const Message shown = m_messages.last();
    showBox(shown, a);
    return a;
}

void ScriptedPrompt::showWarning(const QString& text, int seconds)
{
    m_messages.append({Kind::Warning, warningTitle(), text, seconds});
    showBox(m_messages.last(), Answer::Ok);
}

QStringList ScriptedPrompt::texts() const
{
    QStringList out;
    for (const auto& m : m_messages)
        out << m.text;
    return out;
}

} // namespace testsupport
