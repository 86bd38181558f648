#pragma once

#include "trading/screen_exclusion.h"

#include <QStringList>

class QWidget;

namespace trading::forms {

// The object names the direct-sale and the out-of-town invoice screens carry ("TFDirectSale",
// "TFFCity"); a screen is open while a visible widget has its name or class.
OpenTradeScreens OpenTradeScreensNow();

// Tells the user why `opening` cannot open now and returns false, or returns true. The one place
// the goods receipt and its sales grid ask.
bool MayOpenTradeScreen(TradeScreen opening);

// F1 of the trade screens: the list of their keys, as a pop-up over `screen`.
void ShowKeyList(QWidget* screen, const QStringList& keys);
// F12: the desktop's calculator, or a word why there is none.
void StartCalculator();

} // namespace trading::forms
