/*
 * Renders the figures read by the composer into message text: a header of title and telephone, the
 * kind's own lines, then a "*" line and the signature. Each kind also has a template form that
 * passes named values instead of text. Two counters estimate SMS parts, one for plain texts and
 * one for templates.
 */
#include "sms/message_texts.h"

#include "foundation/number_text.h"

#include <stdexcept>

namespace sms {

using namespace Qt::StringLiterals;

namespace {

QString grouped(qint64 amount)
{
    return foundation::GroupThousands(QString::number(amount));
}

QStringList headerLines(const MessageHeader& h)
{
    return {h.title, h.phone};
}

// Takes the list by value and returns it with a "*" line and the signature appended.
QStringList closing(QStringList lines)
{
    lines << u"*"_s << signature();
    return lines;
}

} // namespace

QString signature()
{
    return u"برنامه کلواران"_s;
}

QString balanceWords(qint64 balance)
{
    // Negative means credit to the party. The sign goes into the word rather than the number, so
    // -1500 gives the grouped 1500 followed by بستانکار.
    return grouped(qAbs(balance)) + (balance < 0 ? u" بستانکار"_s : u" بدهکار"_s);
}

QString balanceShortWords(qint64 balance)
{
    return grouped(qAbs(balance)) + (balance < 0 ? u" بس"_s : u" بد"_s);
}

QString quantityText(double value)
{
    return foundation::GroupThousands(foundation::FloatText(value));
}

QStringList balanceLines(const MessageHeader& h, const BalanceFigures& f, const QString& fromDate,
                         const QString& toDate, bool summaryOnly)
{
    QStringList lines = headerLines(h);
    lines << u"شماره ح:"_s + f.accNo << u"تاريخ:"_s + h.workingDate;
    if (!summaryOnly) {
        // right(8) keeps the last eight characters, so a yyyy/mm/dd date shows as yy/mm/dd. With
        // summaryOnly, only the end balance follows the account and date lines.
        lines << u"مانده از قبل: "_s + balanceWords(f.before)
              << u"گردش از"_s + fromDate.right(8) + u"تا"_s + toDate.right(8)
              << u"بدهکار: "_s + grouped(f.periodDebit) << u"بستانکار: "_s + grouped(f.periodCredit);
    }
    lines << u"مانده:"_s + balanceWords(f.end);
    return closing(lines);
}

PatternValues balancePattern(const MessageHeader& h, const BalanceFigures& f)
{
    return {{u"title"_s, h.title},
            {u"phone"_s, h.phone},
            {u"number"_s, f.accNo},
            {u"date"_s, h.workingDate},
            {u"mandeh"_s, balanceWords(f.end)}};
}

QStringList settlementLines(const MessageHeader& h, const SettlementFigures& f, bool withFare,
                            bool withCommission)
{
    QStringList lines = headerLines(h);
    lines << f.date << u"ش بارنامه:"_s + QString::number(f.ladingNo) << u"ش ماشين:"_s + f.carNo;
    // Fare and commission lines appear only when the options ask for them; the template form never
    // carries them.
    if (withFare)
        lines << u"کرايه:"_s + grouped(f.fare);
    if (withCommission)
        lines << u"حق العمل:"_s + grouped(f.commission);
    lines << f.goods << u"تعداد: "_s + quantityText(f.count) << u"وزن: "_s + quantityText(f.weight)
          << u"مبلغ صافي: "_s + grouped(f.net);
    return closing(lines);
}

PatternValues settlementPattern(const MessageHeader& h, const SettlementFigures& f)
{
    return {{u"title"_s, h.title},
            {u"phone"_s, h.phone},
            {u"date"_s, f.date},
            {u"number"_s, QString::number(f.ladingNo)},
            {u"carno"_s, f.carNo},
            {u"description"_s, f.goods},
            {u"count"_s, quantityText(f.count)},
            {u"weight"_s, quantityText(f.weight)},
            {u"safi"_s, grouped(f.net)}};
}

QString dailyItemLine(const QString& item, double quantity, double weight, double price)
{
    // The price is rounded half away from zero before grouping, while quantity and weight go
    // through quantityText unrounded.
    return item.trimmed() + u" - "_s + quantityText(quantity) + u" - "_s + quantityText(weight) + u" - "_s +
           grouped(foundation::roundHalfAwayFromZero(price));
}

QStringList dailyLines(const MessageHeader& h, const DailyFigures& f)
{
    QStringList lines = headerLines(h);
    lines << u"تاريخ: "_s + f.date << u"شماره ح:"_s + f.accNo;
    lines += f.itemLines;
    // A day's debit or credit line is written only when it is above zero.
    if (f.dayDebit > 0)
        lines << u"بدهي روز: "_s + grouped(f.dayDebit);
    if (f.dayCredit > 0)
        lines << u"پرداختي شما: "_s + grouped(f.dayCredit);
    lines << u"مانده: "_s + balanceShortWords(f.balance);
    return closing(lines);
}

PatternValues dailyPattern(const MessageHeader& h, const DailyFigures& f)
{
    return {{u"title"_s, h.title},
            {u"phone"_s, h.phone},
            {u"date"_s, f.date},
            {u"number"_s, f.accNo},
            {u"description"_s, f.itemLines.join(LineBreak)},
            {u"bed"_s, grouped(f.dayDebit)},
            {u"pardakht"_s, grouped(f.dayCredit)},
            {u"mandeh"_s, balanceShortWords(f.balance)}};
}

QString patternCode(int pattern)
{
    switch (pattern) {
    case 1:
        return u"qz7mw2kx9a"_s;
    case 2:
        return u"pb4nr8ty1c"_s;
    case 3:
        return u"hv6sd3je5u"_s;
    default:
        throw std::invalid_argument("Invalid Pattern Code");
    }
}

int smsParts(const QStringList& texts)
{
    int parts = 0;
    for (const QString& t : texts)
        parts += int((t.size() + 64) / 65);
    return parts;
}

int patternParts(int pattern, const QList<PatternValues>& messages)
{
    // Any template number other than 2 or 3 takes 45.
    const int fixed = pattern == 2 ? 75 : pattern == 3 ? 90 : 45;
    qsizetype length = 0;
    for (const PatternValues& values : messages) {
        length += fixed;
        for (const auto& pair : values)
            length += pair.second.size();
    }
    // The total is rounded up only once: two templates of 45 with 20 characters of values each
    // total 130, giving 2 parts.
    return int((length + 64) / 65);
}

} // namespace sms
