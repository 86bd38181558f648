#pragma once

#include "trading/screen_exclusion.h"

#include <QStringList>

#include <functional>
#include <type_traits>

class QWidget;

namespace report {
struct Report;
}

namespace trading::forms {

// The object names the direct-sale and the out-of-town invoice screens carry ("TFDirectSale",
// "TFFCity"); a screen is open while a visible widget has its name or class.
OpenTradeScreens OpenTradeScreensNow();

// Tells the user why `opening` cannot open now and returns false, or returns true. The one place
// the goods receipt and its sales grid ask.
bool MayOpenTradeScreen(TradeScreen opening);

// F1 of the trade screens: the list of their keys, as a pop-up over `screen`.
void ShowKeyList(QWidget* screen, const QStringList& keys);

// The printer dialog: what prints one report on the chosen printer, or nothing when cancelled.
std::function<bool(const report::Report&)> ChoosePrinter(QWidget* parent);

// Runs a command of a trade screen: a failed statement ends it and its text is shown (false).
bool RunCommand(const std::function<void()>& command);

// The command a key or a button runs: a member of the screen or a plain function, guarded.
template <class Screen, class Slot> std::function<void()> CommandOf(Screen* screen, Slot slot)
{
    return [screen, slot] {
        RunCommand([&] {
            if constexpr (std::is_member_function_pointer_v<Slot>)
                (screen->*slot)();
            else
                slot();
        });
    };
}

} // namespace trading::forms
