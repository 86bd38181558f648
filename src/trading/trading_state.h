#pragma once

#include "db/params.h"

#include <QString>

namespace session {
class ProgramState;
}

namespace trading {

// What the trade's services and screens read from the program state; the shell fills it from
// its session::ProgramState when it opens a screen, tests build it directly.
struct TradingState {
    QString workingDate;                           // the date the program treats as today
    int managerFlag = 0;                           // 1: the user sees the balances of income accounts
    QString currencyUnit = QStringLiteral("ریال"); // printed after amounts
    int residRevesh = 0;                           // a new receipt's settlement method (0, 1, 2)
    QString companyName;                           // report headers (T1 of the configuration)
    int operatorNo = 0; // the logged-on user: the key of the grid layouts kept for them
};

// The trade's view of the program state, for the shell when it opens a trade screen.
TradingState TradingStateOf(const session::ProgramState& state);

// Where the number of a document being stored came from.
enum class DocumentNumbering {
    // The document was loaded from the books: it is stored under its own number again.
    Stored,
    // Nothing was stored under the number when it was shown: should another workstation have
    // stored a document under it meanwhile, this one takes the next free number instead.
    New,
};

// A new document ("بارنامه", "فاکتور") stored under `stored` because another workstation stored
// one under `shown`, the number its screen showed, meanwhile.
QString NumberTakenMessage(const QString& document, qint64 shown, qint64 stored);

// The refusal of a store (or a delete) over `what` (a document, a waybill's sales …) that another
// workstation changed or removed since the screen read it, asking whether to read `them` again.
QString ChangedElsewhereQuestion(const QString& what, const QString& them, bool deleting);

// How a delete of a stored document ended.
enum class DocumentRemoval {
    Removed,
    // Refused by a rule of the document (a settled waybill, sales under it): nothing removed.
    Refused,
    // Another workstation changed or removed the document since the screen read it: nothing removed.
    ChangedElsewhere,
};

// A statement with its bound values, handed by a service to a list or a grid that shows it.
struct SqlQuery {
    QString sql;
    db::Params params;
};

} // namespace trading
