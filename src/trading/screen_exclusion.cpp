/*
 * Decides whether one of the four trade screens may open, given which of the direct-sale,
 * out-of-town and receipt screens are already open. A non-empty return is the refusal to show, and
 * an empty one lets the screen open. The checks for each screen run in a fixed order, so when two
 * conflicting screens are open only the first one checked is named.
 */
#include "trading/screen_exclusion.h"

namespace trading {

using namespace Qt::StringLiterals;

QString TradeScreenRefusal(TradeScreen opening, const OpenTradeScreens& open)
{
    if (opening == TradeScreen::Receipt) {
        // When the direct-sale and out-of-town screens are both open, the receipt is refused for
        // the direct sale.
        if (open.directSale)
            return u"فرم فروش مستقيم باز مي باشد و شما قادر به باز کردن فرم خريد نيستيد"_s;
        if (open.outOfTown)
            return u"فرم فروش شهرستان باز مي باشد و شما قادر به باز کردن فرم خريد نيستيد"_s;
        return {};
    }
    if (opening == TradeScreen::OutOfTown) {
        if (open.directSale)
            return u"فاکتور فروش مستقيم باز مي باشد و شما قادر به باز کردن اين فروش شهرستان نيستيد"_s;
        if (open.receipt)
            return u"فرم خريد باز مي باشد و شما قادر به باز کردن اين فروش شهرستان نيستيد"_s;
        return {};
    }
    if (opening == TradeScreen::DirectSale) {
        if (open.outOfTown)
            return u"فاکتور شهرستان باز مي باشد و شما قادر به باز کردن اين فروش مستقيم نيستيد"_s;
        if (open.receipt)
            return u"فرم خريد باز مي باشد و شما قادر به باز کردن اين فروش مستقيم نيستيد"_s;
        return {};
    }
    // Only SalesGrid reaches this point. It is refused for an open direct sale or out-of-town
    // screen, and `open.receipt` is not looked at.
    if (open.directSale)
        return u"فاکتور فروش مستقيم باز مي باشد و شما قادر به باز کردن فرم فروش نيستيد"_s;
    if (open.outOfTown)
        return u"فاکتور فروش شهرستان باز مي باشد و شما قادر به باز کردن فرم فروش نيستيد"_s;
    return {};
}

} // namespace trading
