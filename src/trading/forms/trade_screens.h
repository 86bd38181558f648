#pragma once

#include "trading/screen_exclusion.h"

namespace trading::forms {

// The object names the direct-sale and the out-of-town invoice screens carry ("TFDirectSale",
// "TFFCity"); a screen is open while a visible widget has its name or class.
OpenTradeScreens OpenTradeScreensNow();

// Tells the user why `opening` cannot open now and returns false, or returns true. The one place
// the goods receipt and its sales grid ask.
bool MayOpenTradeScreen(TradeScreen opening);

} // namespace trading::forms
