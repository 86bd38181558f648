#pragma once

#include <QString>

namespace trading {

// The screens that enter a waybill's sales. The goods receipt and its sales grid share the current
// waybill and the sales tables with the direct-sale and the out-of-town invoice screens, so they
// are never open together with either.
enum class TradeScreen { Receipt, SalesGrid, DirectSale, OutOfTown };

struct OpenTradeScreens {
    bool directSale = false; // TFDirectSale
    bool outOfTown = false;  // TFFCity
    bool receipt = false;    // TFResidBar
};

// The refusal for opening `opening` while the others are open; empty when it may open.
QString TradeScreenRefusal(TradeScreen opening, const OpenTradeScreens& open);

} // namespace trading
