#include "shell/menu_table.h"

namespace shell {

namespace {

// The main menu in menu order. Names are stored by the rights tables and must never change;
// captions keep their trailing blanks because the registered menu list stores them as shown.
constexpr MenuItemDef kMainMenu[] = {
    {"N1", "", u"سـرفصـل    ", "", MenuShow::Shown},
    {"N2", "N1", u"مشخصات حسابها", "", MenuShow::Shown},
    {"N3", "N1", u"مشخصات كالاها", "", MenuShow::Shown},
    {"N55", "N1", u"تغيير سال مالي", "", MenuShow::Shown},
    {"N170", "N1", u"تعريف اطلاعات پايه   ", "", MenuShow::Shown},
    {"N171", "N170", u"تعريف بنه", "", MenuShow::Shown},
    {"N179", "N1", u"حذف سال مالي", "", MenuShow::Shown},
    {"N255", "N1", u"پیش فرض کلیه فرم ها", "", MenuShow::Shown},
    {"N57", "N1", u"تنظيمات نام و آدرس شما", "", MenuShow::Shown},
    {"N5", "", u"عمـليـات    ", "", MenuShow::Shown},
    {"N6", "N5", u"رسيد بار و فروش بار", "Ctrl+F", MenuShow::Shown},
    {"N7", "N5", u"دريافتها و پرداختها", "Ctrl+N", MenuShow::Shown},
    {"N80", "N5", u"فروش مستقيم از فاکتورها", "Ctrl+T", MenuShow::Shown},
    {"N8", "N5", u"صدور چک پرداختي", "", MenuShow::Shown},
    {"N9", "N5", u"دریافـت چـک ", "", MenuShow::Shown},
    {"N11", "N5", u"باربارکني شهرستان", "Ctrl+B", MenuShow::Shown},
    {"N18", "N5", u"شرحهاي تكراري", "", MenuShow::Shown},
    {"N54", "N18", u"دريافت و پرداختيها", "", MenuShow::Shown},
    {"N163", "N5", u"صدور فاکتور تکی فروش ", "", MenuShow::Hidden},
    {"N168", "N5", u"ورود سرمايه اول دوره", "", MenuShow::Shown},
    {"N23", "", u"گـزارشـات   ", "", MenuShow::Shown},
    {"N24", "N23", u"حسابداري", "", MenuShow::Shown},
    {"N59", "N24", u"دفتر معين    ", "", MenuShow::Shown},
    {"N64", "N59", u"صورتحساب شخص", "Ctrl+W", MenuShow::Shown},
    {"N236", "N59", u"صورتحساب شخص ( 2 )", "", MenuShow::Shown},
    {"N148", "N59", u"چاپ صورتحساب روز", "", MenuShow::Shown},
    {"N110", "N59", u"صورت نسیه روز", "Ctrl+K", MenuShow::Shown},
    {"N151", "N59", u"چاپ فاکتور یا بیجک روزانه", "", MenuShow::Shown},
    {"N238", "N59", u"چاپ فاکتور یا بیجک  ( 2 )", "", MenuShow::Shown},
    {"N69", "N59", u"تراز معين", "", MenuShow::Shown},
    {"N245", "N59", u"مانده معین جدید", "Ctrl+L", MenuShow::Shown},
    {"N111", "N59", u"مانده معين", "", MenuShow::Shown},
    {"N164", "N59", u"مانده معين با تاريخ", "", MenuShow::Shown},
    {"N75", "N59", u"گزارش صندوق", "", MenuShow::Shown},
    {"N234", "N59", u"گزارش صندوق روز به روز", "", MenuShow::Shown},
    {"N61", "N24", u"دفتر كل    ", "", MenuShow::Shown},
    {"N78", "N61", u"مانده کل", "", MenuShow::Shown},
    {"N116", "N61", u"بيلان کلي", "", MenuShow::Shown},
    {"N63", "N24", u"دفتر روزنامه", "", MenuShow::Hidden},
    {"N157", "N23", u"خريد", "", MenuShow::Shown},
    {"N158", "N157", u"خريدها براساس صاحب بار و تاريخ", "", MenuShow::Shown},
    {"N178", "N157", u"خريدهاي بدون في", "", MenuShow::Shown},
    {"N28", "N23", u"کالاها", "", MenuShow::Shown},
    {"N95", "N28", u"ليست کالاها", "", MenuShow::Shown},
    {"N97", "N28", u"فروش يک کالا", "", MenuShow::Shown},
    {"N30", "N23", u"درآمدها", "", MenuShow::Shown},
    {"N98", "N30", u"گزارش درآمد کلي", "", MenuShow::Shown},
    {"N100", "N30", u"سود و زيان خريدها برحسب کالا", "", MenuShow::Shown},
    {"N102", "N30", u"سود و زيان خريدها برحسب مشتري", "", MenuShow::Hidden},
    {"N104", "N30", u"سود و زيان برحسب صاحب بار", "", MenuShow::Shown},
    {"N229", "N30", u"تفاوت فی بارنامه و فی فروش", "", MenuShow::Shown},
    {"N77", "N23", u"ليست و مشخصات حسابها", "", MenuShow::Shown},
    {"N186", "N23", u"ليست يادآوريهاي انجام نشده", "", MenuShow::Shown},
    {"N26", "", u"گزارش بارنامه ها   ", "", MenuShow::Shown},
    {"N10", "N26", u"ليست صافيهاي صاحب بار", "", MenuShow::Shown},
    {"N19", "N26", u"ليست بارنامه هاي صاحب بار", "", MenuShow::Shown},
    {"N81", "N26", u"الباقي بار صاحب بار و بسته نشده", "", MenuShow::Shown},
    {"N87", "N26", u"کليه بارنامه ها", "", MenuShow::Shown},
    {"N173", "N26", u"سرجمع بارنامه ها برحسب صاحب بار", "", MenuShow::Shown},
    {"N232", "N26", u"لييست صافي به ريز", "", MenuShow::Shown},
    {"N67", "N26", u"چاپ صافی بارنامه هاي روز", "", MenuShow::Shown},
    {"N73", "N26", u"چاپ صافی بارنامه هاي صاحب بار", "", MenuShow::Shown},
    {"N155", "N26", u"چاپ صافی بارنامه هاي چاپ نشده", "", MenuShow::Shown},
    {"N208", "N26", u"بارنامه با حق العمل صفر", "", MenuShow::Shown},
    {"N83", "N26", u"لیست بستانکارهای شخص", "", MenuShow::Shown},
    {"N85", "N26", u"لیست بدهکاریهای شخص", "", MenuShow::Shown},
    {"N89", "", u"گزارش رسيدها   ", "", MenuShow::Shown},
    {"N90", "N89", u"رسيدهاي صاحب بار", "", MenuShow::Shown},
    {"N92", "N89", u"رسيدهاي روز", "", MenuShow::Shown},
    {"N94", "N89", u"کليه رسيدها", "", MenuShow::Shown},
    {"N160", "N89", u"الباقي بار برحسب کالا", "", MenuShow::Shown},
    {"N32", "", u"گزارش فروشها   ", "", MenuShow::Shown},
    {"N105", "N32", u"فروشهاي نسيه", "", MenuShow::Shown},
    {"N165", "N32", u"فروش براساس مشتري", "", MenuShow::Shown},
    {"N107", "N32", u"فروشهاي نقد", "", MenuShow::Shown},
    {"N109", "N32", u"کل فروشها", "", MenuShow::Shown},
    {"N113", "N32", u"فروشهاي نسيه بدون في", "", MenuShow::Shown},
    {"N115", "N32", u"سرجمع فروشها", "", MenuShow::Shown},
    {"N22", "N32", u"فروش شهرستان", "", MenuShow::Shown},
    {"N51", "N22", u"کليه فروشهاي شهرستانها", "", MenuShow::Shown},
    {"N49", "N22", u"فروش شهرستان هر مشتری", "", MenuShow::Shown},
    {"N251", "N22", u"چاپ بارنامه های شهرستان", "", MenuShow::Shown},
    {"N121", "", u"چکهاي دريافتي   ", "", MenuShow::Shown},
    {"N131", "N121", u"ليست کليه چکها برحسب تاريخ چک", "", MenuShow::Shown},
    {"N133", "N121", u"ليست کليه چکها برحسب رديف", "", MenuShow::Shown},
    {"N135", "N121", u"ليست چکهاي موجود برحسب تاريخ چک", "", MenuShow::Shown},
    {"N136", "N121", u"ليست چکهاي موجود بر حسب رديف", "", MenuShow::Shown},
    {"N139", "N121", u"ليست چکهاي خرج شده برحسب تاريخ خرج", "", MenuShow::Shown},
    {"N194", "N121", u"ليست چکهاي دريافتي برحسب طرف حساب", "", MenuShow::Shown},
    {"N222", "N121", u"ليست چکهاي منتظر وصول در بانک", "", MenuShow::Shown},
    {"N224", "N121", u"چکهاي خرج شده به فرد خاص", "", MenuShow::Shown},
    {"N119", "", u"چکهاي پرداختي   ", "", MenuShow::Shown},
    {"N122", "N119", u"ليست چکهاي پاس شده", "", MenuShow::Shown},
    {"N124", "N119", u"ليست چکهاي پاس نشده", "", MenuShow::Shown},
    {"N126", "N119", u"ليست کليه چکها", "", MenuShow::Shown},
    {"N128", "N119", u"ليست چکها بر حسب بانک", "", MenuShow::Shown},
    {"N130", "N119", u"ليست چکها بر حسب طرف حساب", "", MenuShow::Shown},
    {"N33", "", u"امكــانات      ", "", MenuShow::Shown},
    {"N199", "N33", u"تغيير تاريخ پيش فرض برنامه", "", MenuShow::Shown},
    {"N35", "N33", u"تهيه پشتيبان اطلاعات", "", MenuShow::Shown},
    {"N88", "N33", u"تنظيمات ويندوز و ارتباط\n  ", "", MenuShow::Shown},
    {"N117", "N88", u"ارتباط و پشتيباني آنلاين", "", MenuShow::NotOnThisPlatform},
    {"N207", "N88", u"تنظيم زبان و کشور", "Ctrl+J", MenuShow::Shown},
    {"N120", "N88", u"تنظيم دسترسي در ويندوز", "", MenuShow::NotOnThisPlatform},
    {"N244", "N88", u"اصلاح زبان فارسی کیبرد", "", MenuShow::NotOnThisPlatform},
    {"N257", "N88", u"تنظیم تاریخ و ساعت سیستم", "", MenuShow::Shown},
    {"N259", "N88", u"تنظیمات صفحه نمایش", "", MenuShow::Shown},
    {"N261", "N88", u"تنظیمات چاپگر", "", MenuShow::Shown},
    {"N34", "N33", u"مغايرت يابي حسابها", "", MenuShow::Shown},
    {"N177", "N33", u"بازيابي و برگشت پشتيبان", "", MenuShow::Shown},
    {"N180", "N33", u"ارسال پيامک  ", "", MenuShow::Shown},
    {"N195", "N180", u"شارژ پيامک", "", MenuShow::Shown},
    {"N201", "N180", u"برقراري اتصال با موبايل", "", MenuShow::Shown},
    {"N181", "N180", u"ارسال پيامک مانده حساب", "", MenuShow::Shown},
    {"N197", "N180", u"وزن و في روزانه مشتري", "", MenuShow::Shown},
    {"N203", "N180", u"ارسال پيامکهاي دلخواه ", "", MenuShow::Hidden},
    {"N205", "N180", u"ايجاد ارتباط با موبايل", "", MenuShow::Shown},
    {"N48", "N33", u"انتقال به سال مالي جديد", "", MenuShow::Shown},
    {"N44", "N33", u"تغيير اسم رمز", "", MenuShow::Shown},
    {"N182", "N33", u"يادآوري ها    ", "", MenuShow::Shown},
    {"N145", "N33", u"نامه نگار", "", MenuShow::Shown},
    {"N147", "N33", u"ماشين حساب", "F12", MenuShow::Shown},
    {"N153", "N33", u"تعيين سطح دسترسي", "", MenuShow::Shown},
    {"N39", "N33", u"چاپ چك", "", MenuShow::Shown},
    {"N172", "N33", u"امکانات جديد نرم افزار", "", MenuShow::Shown},
    {"N216", "N33", u"تعويض تصوير عکس زمينه", "", MenuShow::Shown},
    {"N37", "N33", u"دفتر تلفن    ", "", MenuShow::Shown},
    {"N253", "N33", u"ارسال پشتیبان به کلوارانسایت", "", MenuShow::NotOnThisPlatform},
    {"N185", "N33", u"خروجی به گوشی اندروید", "", MenuShow::Shown},
    {"N46", "", u"درباره     ", "", MenuShow::Hidden},
    {"N47", "N46", u"درباره نرم افزار", "", MenuShow::Shown},
    {"N143", "N46", u"درباره  2", "", MenuShow::Shown},
    {"N53", "", u"خروج از برنامه    ", "Alt+F4", MenuShow::Shown},
};

// Items of the pop-up menus that tool-bar buttons open. `sameAs` names the main-menu item whose
// command the item runs; an empty value means the item has a command of its own.
constexpr PopupItemDef kPopups[] = {
    {"PppMnuSoorathesab", "MenuItem3", u"صورتحساب ", "Ctrl+W", "N64"},
    {"PppMnuSoorathesab", "MenuItem4", u"صورتحساب جمع روز", "", ""},
    {"PppMnuSoorathesab", "N189", u"صورت حساب 2 ", "", ""},
    {"PppMnuSoorathesab", "N240", u"لیست بستانکارهای شخص", "", "N83"},
    {"PppMnuSoorathesab", "N242", u"لیست بدهکاریهای شخص", "", "N85"},
    {"PppMnuSafi", "MenuItem5", u"ليست صافي صاحب بار", "", "N10"},
    {"PppMnuSafi", "MenuItem8", u"لييست صافي به ريز", "", "N232"},
    {"PppMnuSafi", "N212", u"بارنامه ها با حق العمل صفر", "", "N208"},
    {"PppMnuSandogh", "N175", u"گزارش صندوق روز", "", "N75"},
    {"PppMnuSandogh", "N176", u"گزارش صندوق روز به روز", "", "N234"},
    {"PppMnuFactorrooz", "N247", u"ارسال پیامک فاکتور مشتری \u200c", "", ""},
    {"PppMnuFactorrooz", "MenuItem6", u"چاپ فاکتور و بيجک مشتری", "", "N151"},
    {"PppMnuFactorrooz", "MenuItem7", u"چاپ فاکتور و بيجک دو", "", "N238"},
    {"PppMnuFactorrooz", "N218", u"چاپ صورت حساب روز", "", "N148"},
    {"PppMnuSodoorCheck", "N161", u"ليست کليه چکهاي پرداختي", "", "N126"},
    {"PppMnuSodoorCheck", "N162", u"ليست چکها بر حسب طرف حساب", "", "N130"},
    {"PpPMnuDaryaftCheck", "N225", u"گزارش چکهاي موجود ", "", "N135"},
    {"PpPMnuDaryaftCheck", "MenuItem1", u"ليست کليه چکهاي دريافتي", "", "N131"},
    {"PpPMnuDaryaftCheck", "MenuItem2", u"ليست چکها بر حسب طرف حساب", "", "N194"},
    {"PppMnuSharStan", "N219", u"وضعيت باربارکني کل شهرستانها", "", "N51"},
    {"PppMnuSharStan", "N220", u"وضعيت باربارکني يک شهرستان", "", "N49"},
};

// The sixteen tool-bar buttons; the index is the character of the rights string that governs it.
constexpr ToolButtonDef kButtons[] = {
    {1, "BB1", u" رسيد و فروش بار ", u" ر + Ctrl ", "N6", ""},
    {2, "BB2", u"دريافت و پرداخت", u" د + Ctrl ", "N7", ""},
    {3, "BB3", u"دريافت  چک     ", u"", "N9", ""},
    {4, "BB4", u"صدور  چک       ", u"", "N8", ""},
    {5, "BB5", u"مانده معيـن   ", u" م + Ctrl ", "BB5", ""},
    {6, "BB6", u"چاپ صافی بارنامه", u"", "N67", ""},
    {7, "BB7", u"صورتحسـاب    ", u" ص + Ctrl ", "", "PppMnuSoorathesab"},
    {8, "BB8", u"صورت نسيه روز ", u" ق + Ctrl ", "N110", ""},
    {9, "BB9", u" ليست صافيها   ", u"", "", "PppMnuSafi"},
    {10, "BB10", u"چکهاي پاس نشده", u"", "BB10", ""},
    {11, "BB11", u" الباقي مانده بارها  ", u"", "BB11", ""},
    {12, "BB12", u" بيلان و مانده کل ", u"", "N78", ""},
    {13, "BB13", u"گزارش صندوق ", u"", "", "PppMnuSandogh"},
    {14, "BB14", u"فروشهاي نسيه ", u"", "N105", ""},
    {15, "BB15", u"کل فروشها   ", u"", "N109", ""},
    {16, "BB16", u"فاکتور روزانه   ", u"", "", "PppMnuFactorrooz"},
};

} // namespace

std::span<const MenuItemDef> MainMenuItems()
{
    return kMainMenu;
}

std::span<const PopupItemDef> PopupMenuItems()
{
    return kPopups;
}

std::span<const ToolButtonDef> ToolButtons()
{
    return kButtons;
}

} // namespace shell

namespace shell {

QString Text(const char16_t* text)
{
    return QString::fromUtf16(text);
}

QString Latin(const char* text)
{
    return QString::fromLatin1(text);
}

QList<int> UpperToolBarOrder()
{
    return {1, 2, 3, 4, 5, 6, 7, 8};
}

QList<int> LowerToolBarOrder()
{
    return {11, 9, 10, 12, 13, 14, 15, 16};
}

namespace {

void registerChildren(const QString& parent, const QString& fatherCaption, QList<MenuListRow>& rows)
{
    for (const MenuItemDef& item : MainMenuItems()) {
        if (Latin(item.parent) != parent || item.show != MenuShow::Shown)
            continue;
        const QString caption = Text(item.caption);
        if (caption != u"-")
            rows.append({Latin(item.name), fatherCaption, caption});
        registerChildren(Latin(item.name), caption, rows);
    }
}

} // namespace

QList<MenuListRow> RegisteredMenuRows()
{
    QList<MenuListRow> rows;
    registerChildren(QString(), QString(), rows);
    return rows;
}

QString PopupItemCommand(const PopupItemDef& item)
{
    return Latin(*item.sameAs ? item.sameAs : item.name);
}

} // namespace shell
