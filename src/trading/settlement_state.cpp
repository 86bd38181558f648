/*
 * Reads the settlement configuration from the company's configuration row, names the three
 * settlement methods and matches typed text to them. It also answers two small questions about
 * rows and waybills. Recognition compares a simplified, Persian-letter form of both sides, and the
 * canonical method text is what comes back.
 */
#include "trading/settlement_state.h"

#include "db/query.h"
#include "report/report.h"

namespace trading {

using namespace Qt::StringLiterals;

SettlementConfig SettlementConfig::read(const db::Books& books, const QString& workingDate)
{
    SettlementConfig config;
    config.workingDate = workingDate;
    db::AQuery q(books);
    q.prepare(u"select IsAutoPay, IsAutoOut, IsRndSafi, IsShowMandehSafi, CurrencyUnit, T1, T2, T4 "
              "from "_s +
              db::tables::Config);
    q.open();
    // With no configuration row, every default stands, including the currency unit and showing the
    // balance.
    if (q.Eof())
        return config;
    config.isAutoPay = q.AsInteger(u"IsAutoPay"_s) == 1;
    config.isAutoOut = q.AsInteger(u"IsAutoOut"_s) == 1;
    config.isRndSafi = q.AsInteger(u"IsRndSafi"_s) == 1;
    config.isShowMandehSafi = q.AsInteger(u"IsShowMandehSafi"_s) == 1;
    // A blank currency unit keeps the default rather than printing an empty word.
    if (!q.AsString(u"CurrencyUnit"_s).trimmed().isEmpty())
        config.currencyUnit = q.AsString(u"CurrencyUnit"_s).trimmed();
    config.companyName = q.AsString(u"T1"_s).trimmed();
    config.address = report::addressLine(q.AsString(u"T2"_s), q.AsString(u"T4"_s));
    return config;
}

namespace SettlementMethod {

QString separate()
{
    return u"تفکيکي"_s;
}

QString hundreds()
{
    return u"رُند دو رقم"_s;
}

QString average()
{
    return u"ميانگين"_s;
}

namespace {

QString matchingForm(const QString& text)
{
    // simplified() trims both ends and collapses inner runs of whitespace to one space, so "
    // تفکيکي " and "تفکيکي" give the same form.
    QString form = text.simplified();
    form.replace(QChar(0x0643), QChar(0x06A9)); // ك → ک
    form.replace(QChar(0x064A), QChar(0x06CC)); // ي → ی
    form.replace(QChar(0x0649), QChar(0x06CC)); // ى → ی
    return form;
}

} // namespace

QString recognised(const QString& text)
{
    const QString typed = matchingForm(text);
    // The canonical text is returned, not the typed one, so a caller can store it as is.
    for (const QString& method : {separate(), hundreds(), average()}) {
        if (matchingForm(method) == typed)
            return method;
    }
    return {};
}

QString unknownMessage()
{
    return u"روش بارنامه بايد يکي از \"تفکيکي\"، \"رُند دو رقم\" يا \"ميانگين\" باشد."_s;
}

} // namespace SettlementMethod

QString SettlementRow::displayName() const
{
    return returned() ? itemName + u" (برگشتي)"_s : itemName;
}

bool SettlementWaybill::hasPurchasePartner() const
{
    const QString partner = purchasePartner.trimmed();
    // A blank partner and a partner of "0" both count as none.
    return !partner.isEmpty() && partner != u"0"_s;
}

} // namespace trading
