#include "support/scripted_prompt.h"

#include <QTest>

namespace testsupport {

namespace {
QString shownTitle(const QString& title)
{
    return title.isEmpty() ? ui::Prompt::systemTitle() : title;
}
} // namespace

ScriptedPrompt::ScriptedPrompt()
{
    m_previous = ui::Prompt::install(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    ui::Prompt::install(m_previous);
}

void ScriptedPrompt::notice(const QString& text, const QString& title)
{
    m_messages.append({Kind::Notice, shownTitle(title), text});
}

void ScriptedPrompt::error(const QString& text, const QString& title)
{
    m_messages.append({Kind::Error, shownTitle(title), text});
}

ui::Prompt::Answer ScriptedPrompt::ask(const QString& text, Buttons buttons, const QString& title, Answer)
{
    m_messages.append({Kind::Question, shownTitle(title), text, 0, buttons});
    if (m_answers.isEmpty()) {
        m_unanswered = true;
        QTest::qFail(qPrintable(QStringLiteral("unscripted question: ") + text), __FILE__, __LINE__);
        return Answer::Cancel;
    }
    return m_answers.takeFirst();
}

void ScriptedPrompt::showWarning(const QString& text, int seconds)
{
    m_messages.append({Kind::Warning, warningTitle(), text, seconds});
}

QStringList ScriptedPrompt::texts() const
{
    QStringList out;
    for (const auto& m : m_messages)
        out << m.text;
    return out;
}

} // namespace testsupport
