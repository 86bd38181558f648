#pragma once

#include "sms/sms_queue.h"

#include <QString>
#include <QStringList>

// The texts of the three kinds of message, from figures already read. Lines are joined with
// CR LF; every message starts with the business's name and telephone and ends with the
// program's signature.
namespace sms {

struct MessageHeader {
    QString title;       // T1
    QString phone;       // T4
    QString workingDate; // "yyyy/mm/dd"
};

struct BalanceFigures {
    QString accNo;
    QString name;
    QString mobile;
    qint64 periodDebit = 0;
    qint64 periodCredit = 0;
    qint64 before = 0; // debit minus credit before the period
    qint64 end = 0;    // debit minus credit at the period's end
};

struct SettlementFigures {
    int ladingNo = 0;
    bool closed = false;
    QString consignorAccNo;
    QString consignorName;
    QString mobile;
    QString date;
    QString carNo;
    qint64 fare = 0;
    qint64 commission = 0;
    QString goods; // at most 30 characters
    double count = 0;
    double weight = 0;
    qint64 net = 0; // with the rounding value
};

struct DailyFigures {
    QString accNo;
    QString mobile;
    QString date;
    QStringList itemLines; // item - quantity - weight - price
    qint64 dayDebit = 0;
    qint64 dayCredit = 0;
    qint64 balance = 0; // overall, debit minus credit
};

inline const QString LineBreak = QStringLiteral("\r\n");
QString signature(); // "برنامه کلواران"

// Grouped absolute amount followed by " بستانکار" (owed to the party) or " بدهکار".
QString balanceWords(qint64 balance);
// Grouped absolute amount followed by " بد" or " بس".
QString balanceShortWords(qint64 balance);
QString quantityText(double value);

QStringList balanceLines(const MessageHeader& h, const BalanceFigures& f, const QString& fromDate,
                         const QString& toDate, bool summaryOnly);
PatternValues balancePattern(const MessageHeader& h, const BalanceFigures& f);

QStringList settlementLines(const MessageHeader& h, const SettlementFigures& f, bool withFare,
                            bool withCommission);
PatternValues settlementPattern(const MessageHeader& h, const SettlementFigures& f);

QString dailyItemLine(const QString& item, double quantity, double weight, double price);
QStringList dailyLines(const MessageHeader& h, const DailyFigures& f);
PatternValues dailyPattern(const MessageHeader& h, const DailyFigures& f);

// The provider's template codes: 1 daily sales, 2 balance, 3 settlement. Any other number
// throws std::invalid_argument("Invalid Pattern Code").
QString patternCode(int pattern);

// SMS parts a list of texts takes: each text's length divided by 65, rounded up, summed.
int smsParts(const QStringList& texts);
// In pattern mode: a fixed length per template (75 balance, 90 settlement, 45 daily) plus the
// lengths of the values, summed over the messages and divided by 65 at the end.
int patternParts(int pattern, const QList<PatternValues>& messages);

} // namespace sms
