#include "db/schema/seed_rows.h"

#include "db/layout_stamp.h"

namespace db::schema {

using namespace Qt::StringLiterals;

QString layoutVersion()
{
    // A new company is built in the layout of the last upgrade step: no step has anything to do.
    return programLayout().text();
}

QList<SeedValue> configDefaults(const QString& businessName, const QString& calendarYear)
{
    const QVariant none;
    return {
        {u"T1"_s, businessName.trimmed().isEmpty() ? none : QVariant(businessName.trimmed())},
        {u"T2"_s, none},
        {u"T3"_s, none},
        {u"T4"_s, none},
        {u"BkGrndPic"_s, none},
        {u"IsShowMandehFactor"_s, 0},
        {u"IsShowMandehSafi"_s, 1},
        {u"Vrsn"_s, layoutVersion()},
        {u"IsAddedItem"_s, 0},
        {u"DrvBckUpStr"_s, none},
        {u"DrvBckUpInt"_s, none},
        {u"IsAutoPay"_s, 0},
        {u"IsAutoOut"_s, 0},
        {u"CurrencyUnit"_s, u"ریال"_s},
        {u"IsShowMobileMoein"_s, 1},
        {u"IsCarfareInSMS"_s, 0},
        {u"IsBrokeragerInSMS"_s, 0},
        // No panel number until the user enters the one of his SMS panel.
        {u"SMSNo"_s, QString()},
        // The phone application on the hotspot the program starts (NetworkManager's shared
        // network hands out 10.42.0.x and keeps .1 for this machine's side).
        {u"SMSIP"_s, u"10.42.0.2:8080"_s},
        {u"KindSend"_s, 1},
        {u"AlrFrMlYr"_s, 0},
        {u"YearMali"_s, none},
        {u"Trkh"_s, calendarYear},
        {u"IsRndSafi"_s, 0},
        {u"FUsrNm"_s, none},
        {u"FPsswrd"_s, none},
        {u"ResidRevesh"_s, 0},
    };
}

} // namespace db::schema
