// The groups and fixed accounts every year's chart starts with. The titles of the fixed accounts
// and of group 61 are the books' own; the other group titles and those of 210001 and 220001 are
// ours.
#include "db/schema/seed_rows.h"

namespace db::schema {

using namespace Qt::StringLiterals;

const QList<SeedAccount>& seedAccounts()
{
    // Group rows first: every account's parent must exist before it.
    static const QList<SeedAccount> accounts = {
        {u"10"_s, u""_s, u"نقد و صندوق"_s},
        {u"11"_s, u""_s, u"اسناد دريافتني"_s},
        {u"12"_s, u""_s, u"بانکها"_s},
        {u"20"_s, u""_s, u"کالا"_s},
        {u"21"_s, u""_s, u"خريد"_s},
        {u"22"_s, u""_s, u"فروش"_s},
        {u"30"_s, u""_s, u"مشتريان نسيه"_s},
        {u"50"_s, u""_s, u"صاحبان بار"_s},
        {u"60"_s, u""_s, u"حسابهاي تنظيمي"_s},
        {u"61"_s, u""_s, u"حساب سرمايه"_s},
        {u"70"_s, u""_s, u"درآمدها"_s},
        {u"80"_s, u""_s, u"هزينه ها"_s},
        {u"90"_s, u""_s, u"اسناد پرداختني"_s},
        {u"100001"_s, u"10"_s, u"صندوق روز"_s},
        {u"100002"_s, u"10"_s, u"گاو صندوق"_s},
        {u"110001"_s, u"11"_s, u"چکهاي دريافتي"_s},
        {u"110002"_s, u"11"_s, u"چکهاي دريافتي  سال قبل"_s},
        {u"200001"_s, u"20"_s, u"خريد و فروش کالاها"_s},
        {u"200002"_s, u"20"_s, u"ساير خريد و فروشها"_s},
        {u"200003"_s, u"20"_s, u"نسيه شهرستانها"_s},
        {u"210001"_s, u"21"_s, u"خريد بار"_s},
        {u"220001"_s, u"22"_s, u"فروش بار"_s},
        {u"300001"_s, u"30"_s, u"گروه نسيه "_s},
        {u"500001"_s, u"50"_s, u"گروه صاحب بار "_s},
        {u"600001"_s, u"60"_s, u"تراز بارنامه"_s},
        {u"600002"_s, u"60"_s, u"تنظيم صورتحساب"_s},
        {u"610001"_s, u"61"_s, u"حساب سرمايه اول دوره"_s},
        {u"700001"_s, u"70"_s, u"حق العمل و کمسيون"_s},
        {u"700002"_s, u"70"_s, u"تخليه در رسيد بارها"_s},
        {u"700003"_s, u"70"_s, u"ساير درآمدها و سود متفرقه"_s},
        {u"700004"_s, u"70"_s, u"کارگري در فروشها"_s},
        {u"700005"_s, u"70"_s, u"سود و زيان بارهاي خريداري"_s},
        {u"700006"_s, u"70"_s, u"سود و زيان بارهاي شهرستان"_s},
        {u"700007"_s, u"70"_s, u"بابت تفاوت في بارنامه و في فروش"_s},
        {u"900001"_s, u"90"_s, u"چکهاي پرداختي"_s},
        {u"900002"_s, u"90"_s, u"چکهاي پرداختني سال قبل"_s},
    };
    return accounts;
}

QString seedRemark()
{
    return u"اين کد را تغيير ندهيد"_s;
}

} // namespace db::schema
