/*
 * Writes an amount in Persian words. NumberToPersian splits the absolute value into three-digit
 * groups for billions, millions, thousands and ones. groupWords turns each nonzero group into
 * hundreds, tens and ones words, and the joiner links groups and the parts within them.
 */
#include "foundation/persian_number.h"

#include <array>

using namespace Qt::StringLiterals;

namespace foundation {

namespace {

constexpr qint64 Largest = 999'999'999'999;

const QString& joiner()
{
    static const QString text = u" و"_s; // a blank and waw; the next word follows directly
    return text;
}

// Words for 0..999.
QString groupWords(int group)
{
    static const std::array<QString, 20> ones = {
        u"صفر"_s,    u"يك"_s,     u"دو"_s,     u"سه"_s,   u"چهار"_s,  u"پنج"_s,    u"شش"_s,
        u"هفت"_s,    u"هشت"_s,    u"نه"_s,     u"ده"_s,   u"يازده"_s, u"دوازده"_s, u"سيزده"_s,
        u"چهارده"_s, u"پانزده"_s, u"شانزده"_s, u"هفده"_s, u"هجده"_s,  u"نوزده"_s,
    };
    static const std::array<QString, 8> tens = {
        u"بيست"_s, u"سي"_s, u"چهل"_s, u"پنجاه"_s, u"شصت"_s, u"هفتاد"_s, u"هشتاد"_s, u"نود"_s,
    };
    static const std::array<QString, 9> hundreds = {
        u"يكصد"_s, u"دويست"_s, u"سيصد"_s,  u"چهارصد"_s, u"پانصد"_s,
        u"ششصد"_s, u"هفتصد"_s, u"هشتصد"_s, u"نهصد"_s,
    };
    QString words;
    // Only groups of 100 or more get a hundreds word.
    if (group >= 100)
        words = hundreds[group / 100 - 1];
    const int rest = group % 100;
    if (rest > 0) {
        QString restWords;
        // Values below 20 have their own words, so 15 is a single word and not ten plus five.
        if (rest < 20) {
            restWords = ones[rest];
        } else {
            restWords = tens[rest / 10 - 2];
            if (rest % 10 != 0)
                restWords += joiner() + ones[rest % 10];
        }
        words = words.isEmpty() ? restWords : words + joiner() + restWords;
    }
    // A group of 0 gives the zero word. NumberToPersian calls groupWords this way only when the
    // whole number is 0.
    return words.isEmpty() ? ones[0] : words;
}

} // namespace

QString APersianNumber::NumberToPersian(qint64 n)
{
    if (n < -Largest || n > Largest)
        return QString::number(n);
    if (n < 0)
        return u"منفي "_s + NumberToPersian(-n);
    struct Scale {
        qint64 value;
        QString word;
    };
    const Scale scales[] = {
        {1'000'000'000, u" ميليارد"_s},
        {1'000'000, u" ميليون"_s},
        {1'000, u" هزار"_s},
        {1, QString()},
    };
    QString result;
    for (const Scale& scale : scales) {
        // For 2,005,000 the groups are 0, 2, 5 and 0. The billions and ones groups are skipped,
        // which gives the words for 2 million joined to the words for 5 thousand.
        const int group = int(n / scale.value % 1000);
        if (group == 0)
            continue;
        if (!result.isEmpty())
            result += joiner();
        result += groupWords(group) + scale.word;
    }
    return result.isEmpty() ? groupWords(0) : result;
}

} // namespace foundation
