/*
 * Fills the trade's TradingState from the session's program state, and builds two messages shared
 * by the trade's screens. The first says that a new document went under a different number than
 * the one shown. The second asks whether to reread something that another workstation changed.
 */
#include "trading/trading_state.h"

#include "master/changed_elsewhere.h"
#include "session/program_state.h"

namespace trading {

using namespace Qt::StringLiterals;

TradingState TradingStateOf(const session::ProgramState& state)
{
    TradingState s;
    s.workingDate = state.WorkingDate();
    s.managerFlag = state.managerFlag;
    s.currencyUnit = state.config.CurrencyUnit;
    s.residRevesh = state.config.ResidRevesh;
    s.companyName = state.config.T1;
    // toInt gives 0 when the stored operator number does not convert, so the grid layouts are then
    // keyed under operator 0.
    s.operatorNo = state.operatorNo.toInt();
    return s;
}

QString NumberTakenMessage(const QString& document, qint64 shown, qint64 stored)
{
    return document + u" شماره "_s + QString::number(shown) +
           u" در همين فاصله در ايستگاه ديگري ثبت شد. اين "_s + document + u" با شماره "_s +
           QString::number(stored) + u" ذخيره گرديد."_s;
}

QString ChangedElsewhereQuestion(const QString& what, const QString& them, bool deleting)
{
    // The trade always passes the same "changed" wording, so only the subject, the thing to reread
    // and the delete flag vary between callers.
    return master::ChangedElsewhereQuestion(what, u"تغيير کرده است"_s, them, deleting);
}

} // namespace trading
