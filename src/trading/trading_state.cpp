#include "trading/trading_state.h"

#include "session/program_state.h"

namespace trading {

TradingState TradingStateOf(const session::ProgramState& state)
{
    TradingState s;
    s.workingDate = state.WorkingDate();
    s.managerFlag = state.managerFlag;
    s.currencyUnit = state.config.CurrencyUnit;
    s.residRevesh = state.config.ResidRevesh;
    s.companyName = state.config.T1;
    s.operatorNo = state.operatorNo.toInt();
    return s;
}

} // namespace trading
