/*
 * Helpers for the refused-store tests: `take` queues the answers a path's questions need before
 * pressing its key or closing the window, and `takeRefused` types a document, turns its cause on,
 * takes the path and checks the outcome. Screen-level causes are set through `Entry::refuse`.
 * Engine-level causes live in an `EngineCause`, which must be lifted before the books are compared
 * with their earlier snapshot.
 */
#include "support/refused_store.h"

#include "support/company_snapshot.h"

#include "support/modal_dialogs.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testsupport::refusedstore {

using Answer = ui::Prompt::Answer;

// QVERIFY returns from this void function on failure, so nothing is typed into a window that could
// not be activated.
void fill(QWidget* box, const QString& text)
{
    // (Where the focus goes after a lookup or a box is not what these tests are about.)
    if (!box->window()->isActiveWindow())
        QVERIFY(activate(box->window()));
    box->setFocus();
    settle();
    // Only a line edit gets its text selected, so typing replaces it; other boxes get the typed
    // text at their cursor.
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->selectAll();
    // An empty text would type nothing, so Delete clears the selection instead.
    if (text.isEmpty())
        press(Qt::Key_Delete);
    testsupport::type(text);
    press(Qt::Key_Tab);
}

bool Entry::open()
{
    return showActive(window());
}

EngineCause::EngineCause(const TempBooks& temp, Cause cause)
{
    // Incomplete, Duplicate and ChangedElsewhere set neither member: they are refused at the
    // screen, not at the engine.
    if (cause == Cause::Locked)
        m_lock.emplace(temp);
    else if (cause == Cause::ReadOnly)
        m_fault.emplace(temp.books(), ProvokedFault::Kind::ReadOnly);
    else if (cause == Cause::Journal)
        m_fault.emplace(temp.books(), ProvokedFault::Kind::Journal);
}

void EngineCause::lift()
{
    m_lock.reset();
    m_fault.reset();
}

bool closes(Path path)
{
    return path == Path::Esc || path == Path::CloseButton;
}

Qt::Key keyOf(Path path)
{
    switch (path) {
    case Path::F2:
        return Qt::Key_F2;
    case Path::F3:
        return Qt::Key_F3;
    case Path::F4:
        return Qt::Key_F4;
    case Path::F9:
        return Qt::Key_F9;
    default:
        // Covers Esc and also CloseButton, which `take` closes through the window instead of a
        // key.
        return Qt::Key_Escape;
    }
}

void take(Entry& entry, Path path, ScriptedPrompt& prompt, bool keepTyping)
{
    QWidget& w = entry.window();
    QVERIFY(activate(&w));
    entry.keyTarget()->setFocus();
    settle();
    // Answers are queued in the order the screen asks: "save?" first, then "read it again?".
    if (closes(path))
        prompt.answer(Answer::Yes);
    if (keepTyping)
        prompt.answer(Answer::No);
    if (path == Path::CloseButton) {
        // What the window manager's close button does: a close request through the window.
        w.windowHandle()->close();
        settle();
    } else {
        press(keyOf(path));
    }
}

int questionsAsked(const ScriptedPrompt& prompt)
{
    int n = 0;
    for (const auto& m : prompt.messages())
        n += m.kind == ui::Prompt::Kind::Question ? 1 : 0;
    return n;
}

void answerAsEnter(ScriptedPrompt& prompt)
{
    prompt.answerOthersWith([](const ScriptedPrompt::Message& m) {
        return m.buttons == ui::Prompt::Buttons::OkCancel ? ui::Prompt::Answer::Ok : ui::Prompt::Answer::Yes;
    });
}

void takeRefused(Entry& entry, Path path, Cause cause, const TempBooks& temp, ScriptedPrompt& prompt)
{
    const bool changedElsewhere = cause == Cause::ChangedElsewhere;
    entry.type(changedElsewhere);
    QWidget& window = entry.window();
    entry.refuse(cause, true);
    const QStringList typed = entry.shown();
    // Taken before the engine cause is on, so the snapshot reads the unlocked books.
    const QStringList before = companySnapshot(temp.books());
    EngineCause engine(temp, cause);

    prompt.clear();
    take(entry, path, prompt, changedElsewhere); // keeps what is typed rather than read the other's
    const QString said = prompt.texts().join(u" | ");
    QVERIFY2(window.isVisible(), qPrintable(QStringLiteral("closed after: ") + said));
    QCOMPARE(entry.shown(), typed);
    // For example, Esc with ChangedElsewhere expects two questions; F9 with Duplicate expects
    // none.
    const int asked = (closes(path) ? 1 : 0) + (changedElsewhere ? 1 : 0);
    QVERIFY2(questionsAsked(prompt) == asked, qPrintable(said));
    // The refusal is told (a change elsewhere by its question).
    QVERIFY2(changedElsewhere || prompt.messages().size() > asked, "the refusal was not told");
    // Lifted first, so the second snapshot is not refused by the lock or fault it checks against.
    engine.lift();
    QCOMPARE(companySnapshot(temp.books()), before);
}

} // namespace testsupport::refusedstore
