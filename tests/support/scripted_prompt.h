#pragma once

#include "ui/prompt.h"

#include <QList>
#include <QString>

#include <functional>

namespace testsupport {

// The object name of the boxes the scripted prompt shows.
inline QString scriptedPromptBoxName()
{
    return QStringLiteral("scriptedPromptBox");
}

// A prompt for tests: records every message and answers questions from a queue. A question
// that nobody scripted fails the running test. Installs itself on construction and puts the
// previous prompt back on destruction.
//
// On a desktop (the xcb platform the screen tests run on) every message is also shown as a real
// modal box, answered as soon as the window manager has made it the active window: the field the
// message is about loses the focus and the screen runs a nested event loop, as it does for the
// user. A widget that the screen frees while the box is up is then freed in the test too, and the
// sanitizer build reports any touch of it after the box.
class ScriptedPrompt final : public ui::Prompt {
public:
    struct Message {
        Kind kind;
        QString title; // the title as shown: the program's title when none was given
        QString text;
        int seconds = 0;               // warnings: how long the box stays (negative: until OK)
        Buttons buttons = Buttons::Ok; // questions: the buttons offered
    };

    ScriptedPrompt();
    ~ScriptedPrompt() override;
    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

    // Queues the answer for the next question.
    void answer(Answer a) { m_answers.append(a); }
    // Answers every question that finds the queue empty (instead of failing the test), for runs
    // that cannot know their questions beforehand. The function gets the question as recorded.
    void answerOthersWith(std::function<Answer(const Message&)> answerer)
    {
        m_answerer = std::move(answerer);
    }

    void notice(const QString& text, const QString& title = {}) override;
    void error(const QString& text, const QString& title = {}) override;
    Answer ask(const QString& text, Buttons buttons, const QString& title = {},
               Answer defaultAnswer = Answer::Yes) override;
    void showWarning(const QString& text, int seconds) override;

    // Whether messages are shown as modal boxes (on by default on a desktop, see above).
    void setShowsBoxes(bool shows) { m_showsBoxes = shows; }
    bool showsBoxes() const { return m_showsBoxes; }

    const QList<Message>& messages() const { return m_messages; }
    QStringList texts() const;
    QString lastText() const { return m_messages.isEmpty() ? QString() : m_messages.last().text; }
    // The last message; an empty Notice when nothing was shown.
    Message last() const { return m_messages.isEmpty() ? Message{Kind::Notice, {}, {}} : m_messages.last(); }
    bool unansweredQuestion() const { return m_unanswered; }
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear() { m_messages.clear(); }

private:
    QList<Message> m_messages;
    QList<Answer> m_answers;
    ui::Prompt* m_previous = nullptr;
    bool m_unanswered = false;
    bool m_showsBoxes = false;
    std::function<Answer(const Message&)> m_answerer;

    void showBox(const Message& message, Answer answer);
};

} // namespace testsupport
