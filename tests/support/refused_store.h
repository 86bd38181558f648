#pragma once

// What the tests of a refused store share: the ways a store starts, the causes that refuse it,
// one screen with a document typed on it, and the keys and answers that take a path.

#include "support/provoked_fault.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"

#include <QMetaType>
#include <QStringList>

#include <optional>

class QWidget;

namespace testsupport::refusedstore {

// Named in this order by the tests' rows: a new path goes last.
enum class Path { F2, F3, F4, F9, Esc, CloseButton };
enum class Cause { Incomplete, Duplicate, ChangedElsewhere, Locked, ReadOnly, Journal };

// Puts the focus in a box, types over it and leaves it with Tab, as the user does.
void fill(QWidget* box, const QString& text);

// One screen with the document typed on it.
class Entry {
public:
    explicit Entry(const TempBooks& temp) : m_temp(temp) {}
    virtual ~Entry() = default;

    virtual QWidget& window() = 0;
    // Where the keys are pressed.
    virtual QWidget* keyTarget() = 0;
    // Shows the screen, active.
    virtual bool open();
    // Types a document; over a stored one (shown first) when `overStored`.
    virtual void type(bool overStored) = 0;
    // The typed document as the screen shows it, and as the books hold it (empty: not there).
    virtual QStringList shown() const = 0;
    virtual QStringList stored() const = 0;
    // Makes the store refuse the typed document for `cause` (on), or takes the cause away (off).
    virtual void refuse(Cause cause, bool on) = 0;
    // What a key that stored and moved on opens next (nothing, unless the screen says).
    virtual void afterStoredMove(ScriptedPrompt&) {}

protected:
    const db::Books& books() const { return m_temp.books(); }
    db::Books elsewhere() const { return m_temp.reopen(); }

private:
    const TempBooks& m_temp;
};

// The cause at the engine: a locked or read-only book, or journal lines refused midway.
class EngineCause {
public:
    EngineCause(const TempBooks& temp, Cause cause);
    void lift();

private:
    std::optional<BookLock> m_lock;
    std::optional<ProvokedFault> m_fault;
};

// Whether the path closes the screen (after "save?" is answered Yes).
bool closes(Path path);
Qt::Key keyOf(Path path);

// The path taken; Esc and the close button are answered Yes to "save?", and a change at another
// workstation No to "read it again?" when `keepTyping`.
void take(Entry& entry, Path path, ScriptedPrompt& prompt, bool keepTyping = false);

int questionsAsked(const ScriptedPrompt& prompt);
// A question nobody expected is answered as Enter answers it: Yes, or OK.
void answerAsEnter(ScriptedPrompt& prompt);

// Types a document on the open `entry`, makes its store fail for `cause` and takes `path`: the
// window stays open with what was typed, only the path's own questions are asked, the refusal is
// told and the books are as they were. The cause is still on at the screen when it returns; a
// failed check is recorded in the running test (check QTest::currentTestFailed()).
void takeRefused(Entry& entry, Path path, Cause cause, const TempBooks& temp, ScriptedPrompt& prompt);

} // namespace testsupport::refusedstore

Q_DECLARE_METATYPE(testsupport::refusedstore::Path)
Q_DECLARE_METATYPE(testsupport::refusedstore::Cause)
