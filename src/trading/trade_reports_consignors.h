#pragma once

#include "report/export_rows.h"
#include "report/report.h"

#include <QList>
#include <QString>

namespace db {
class Books;
}

namespace trading {

// The settled waybills of a period summed per consignor ("سرجمع بارنامه ها برحسب صاحب بار").
struct ConsignorSumsParams {
    QString fromDate;
    QString toDate;
    QString fromAccNo;
    QString toAccNo;
};

struct ConsignorSum {
    QString name;
    QString melliCode;
    double weight = 0; // sold
    qint64 foroosh = 0;
    qint64 sood = 0;
    qint64 other = 0;   // other costs
    qint64 keraye = 0;  // the automatic fare by the sold weight where set
    qint64 takhlie = 0; // the automatic unloading likewise
    qint64 dasti = 0;
    qint64 jam = 0;
    qint64 mandeh = 0; // owed to the consignor: settlements plus their rounding supplements
};

// One row per consignor name and national code, by name.
QList<ConsignorSum> consignorSums(const db::Books& books, const ConsignorSumsParams& params);
// Its statement; the values are the dates, then the accounts.
QString consignorSumsStatement(const db::Books& books);

// The printed sums, with the column totals.
report::Report consignorSumsReport(const QList<ConsignorSum>& sums, const ConsignorSumsParams& params,
                                   const QString& businessName);

// The spreadsheet of "انتقال به اکسل (F2)": the caption row, then one row per consignor.
QList<report::ExportRow> consignorSumsSheet(const QList<ConsignorSum>& sums);

} // namespace trading
