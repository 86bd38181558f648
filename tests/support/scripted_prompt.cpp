#include "support/scripted_prompt.h"

#include <QTest>

namespace testsupport {

ScriptedPrompt::ScriptedPrompt()
{
    ui::Prompt::install(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    ui::Prompt::install(nullptr);
}

void ScriptedPrompt::notice(const QString& text, const QString& title)
{
    m_messages.append({Kind::Notice, title, text});
}

void ScriptedPrompt::error(const QString& text, const QString& title)
{
    m_messages.append({Kind::Error, title, text});
}

ui::Prompt::Answer ScriptedPrompt::ask(const QString& text, Buttons, const QString& title, Answer)
{
    m_messages.append({Kind::Question, title.isEmpty() ? systemTitle() : title, text});
    if (m_answers.isEmpty()) {
        m_unanswered = true;
        QTest::qFail(qPrintable(QStringLiteral("unscripted question: ") + text), __FILE__, __LINE__);
        return Answer::Cancel;
    }
    return m_answers.takeFirst();
}

void ScriptedPrompt::showWarning(const QString& text, int)
{
    m_messages.append({Kind::Warning, warningTitle(), text});
}

QStringList ScriptedPrompt::texts() const
{
    QStringList out;
    for (const auto& m : m_messages)
        out << m.text;
    return out;
}

} // namespace testsupport
