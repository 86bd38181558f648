#pragma once

#include <QString>

// Checks and forms of typed dates.
namespace foundation {

// The date check of the edit control and of every date that reaches the books: accepts "/", "-"
// or "." separators, or eight digits alone ("14050922"), Persian and Arabic-Indic digits as Latin
// ones; swaps day and year when written day first, adds 1400 to a two-digit year. On success `text` is
// rewritten to "yyyy/mm/dd" and true is returned; on failure `text` is unchanged. A month or day of 0, a day
// the month does not have (31 Mehr, 30 Esfand of a common year) and a year that does not come
// out as four digits are refused.
bool IsDate(QString& text);
// The check of the set-date screen: the same reading without the two-digit-year rule; refuses
// zero fields and days the month does not have. Does not change the text.
bool IsDateText(const QString& text);
// True when character 5 or 8 (1-based) of the text is not "/" (a text too short to have them
// included).
bool HasBadDateSeparators(const QString& text);

QString DateEntryMessage(); // "تاريخ بايد بصورت 1401/5/3 يا 1401/05/03 وارد شود."
QString DateEntryCaption(); // "اشكال در فيلد تاريخ"
QString BadDateSeparatorsMessage(); // "به علت نادرست بودن تاریخ عملیات ذخیره سازی متوقف گردید."

// The date range of the last report dialog; passed explicitly to whatever builds headings.
struct ReportParams {
    QString fromDate = QStringLiteral("1301/01/01");
    QString toDate = QStringLiteral("8499/12/29");
    QString accNo;
    QString toAccNo;
};

// The long date when both bounds are equal, otherwise "از تاريخ: … تا تاريخ: …".
QString ReportRangeCaption(const ReportParams& params);

// What a report needs of its dialog's parameters.
enum class ReportNeeds { Dates, AccountAndDates, AccountRangeAndDates };
// A dialog closed with Esc empties its parameters: then the report produces nothing.
bool ReportParamsGiven(const ReportParams& params, ReportNeeds needs);

} // namespace foundation
