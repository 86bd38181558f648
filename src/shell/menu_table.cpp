/*
 * Describes the main window's commands as three constant tables and hands them out as read-only
 * spans: the main menu, the pop-up items that tool-bar buttons open, and the sixteen tool-bar
 * buttons. Main-menu entries form a tree through each entry's parent name, and an empty parent
 * marks a top-level menu. Pop-up items name their pop-up and may borrow a main-menu command
 * through `sameAs`. Buttons either run a command or open one of the pop-ups. RegisteredMenuRows
 * flattens the shown part of the main-menu tree into rows of name, father caption and caption, in
 * menu order, and PopupItemCommand turns a pop-up item into the command key it runs.
 */
#include "shell/menu_table.h"

namespace shell {

namespace {

// The main menu in menu order. Names are stored by the rights tables and must never change;
// captions keep their trailing blanks because the registered menu list stores them as shown.
constexpr MenuItemDef kMainMenu[] = {
    {menu::HeadingsMenu, {}, u"سـرفصـل    ", "", MenuShow::Shown},
    {menu::Accounts, menu::HeadingsMenu, u"مشخصات حسابها", "", MenuShow::Shown},
    {menu::Items, menu::HeadingsMenu, u"مشخصات كالاها", "", MenuShow::Shown},
    {menu::ChangeFiscalYear, menu::HeadingsMenu, u"تغيير سال مالي", "", MenuShow::Shown},
    {menu::BaseDataMenu, menu::HeadingsMenu, u"تعريف اطلاعات پايه   ", "", MenuShow::Shown},
    {menu::PackagingKinds, menu::BaseDataMenu, u"تعريف بنه", "", MenuShow::Shown},
    {menu::DeleteFiscalYear, menu::HeadingsMenu, u"حذف سال مالي", "", MenuShow::Shown},
    {menu::ResetFormLayouts, menu::HeadingsMenu, u"پیش فرض کلیه فرم ها", "", MenuShow::Shown},
    {menu::Settings, menu::HeadingsMenu, u"تنظيمات نام و آدرس شما", "", MenuShow::Shown},
    {menu::OperationsMenu, {}, u"عمـليـات    ", "", MenuShow::Shown},
    {menu::GoodsReceipt, menu::OperationsMenu, u"رسيد بار و فروش بار", "Ctrl+F", MenuShow::Shown},
    {menu::DailyCash, menu::OperationsMenu, u"دريافتها و پرداختها", "Ctrl+N", MenuShow::Shown},
    {menu::DirectSale, menu::OperationsMenu, u"فروش مستقيم از فاکتورها", "Ctrl+T", MenuShow::Shown},
    {menu::IssueCheque, menu::OperationsMenu, u"صدور چک پرداختي", "", MenuShow::Shown},
    {menu::ReceiveCheque, menu::OperationsMenu, u"دریافـت چـک ", "", MenuShow::Shown},
    {menu::OutOfTownShipment, menu::OperationsMenu, u"باربارکني شهرستان", "Ctrl+B", MenuShow::Shown},
    {menu::RepeatedDescriptionsMenu, menu::OperationsMenu, u"شرحهاي تكراري", "", MenuShow::Shown},
    {menu::RepeatedCashDescriptions, menu::RepeatedDescriptionsMenu, u"دريافت و پرداختيها", "",
     MenuShow::Shown},
    {menu::SingleSalesInvoice, menu::OperationsMenu, u"صدور فاکتور تکی فروش ", "", MenuShow::Hidden},
    {menu::OpeningCapital, menu::OperationsMenu, u"ورود سرمايه اول دوره", "", MenuShow::Shown},
    {menu::ReportsMenu, {}, u"گـزارشـات   ", "", MenuShow::Shown},
    {menu::AccountingMenu, menu::ReportsMenu, u"حسابداري", "", MenuShow::Shown},
    {menu::SubsidiaryLedgerMenu, menu::AccountingMenu, u"دفتر معين    ", "", MenuShow::Shown},
    {menu::PersonStatement, menu::SubsidiaryLedgerMenu, u"صورتحساب شخص", "Ctrl+W", MenuShow::Shown},
    {menu::PlainStatement, menu::SubsidiaryLedgerMenu, u"صورتحساب شخص ( 2 )", "", MenuShow::Shown},
    {menu::PrintDayStatements, menu::SubsidiaryLedgerMenu, u"چاپ صورتحساب روز", "", MenuShow::Shown},
    {menu::DailyCreditStatement, menu::SubsidiaryLedgerMenu, u"صورت نسیه روز", "Ctrl+K", MenuShow::Shown},
    {menu::DailyInvoices, menu::SubsidiaryLedgerMenu, u"چاپ فاکتور یا بیجک روزانه", "", MenuShow::Shown},
    {menu::DailyInvoicesLayout2, menu::SubsidiaryLedgerMenu, u"چاپ فاکتور یا بیجک  ( 2 )", "",
     MenuShow::Shown},
    {menu::TrialBalance, menu::SubsidiaryLedgerMenu, u"تراز معين", "", MenuShow::Shown},
    {menu::NewBalanceList, menu::SubsidiaryLedgerMenu, u"مانده معین جدید", "Ctrl+L", MenuShow::Shown},
    {menu::BalanceList, menu::SubsidiaryLedgerMenu, u"مانده معين", "", MenuShow::Shown},
    {menu::DatedBalanceList, menu::SubsidiaryLedgerMenu, u"مانده معين با تاريخ", "", MenuShow::Shown},
    {menu::TillReport, menu::SubsidiaryLedgerMenu, u"گزارش صندوق", "", MenuShow::Shown},
    {menu::CashByDay, menu::SubsidiaryLedgerMenu, u"گزارش صندوق روز به روز", "", MenuShow::Shown},
    {menu::GeneralLedgerMenu, menu::AccountingMenu, u"دفتر كل    ", "", MenuShow::Shown},
    {menu::GroupBalances, menu::GeneralLedgerMenu, u"مانده کل", "", MenuShow::Shown},
    {menu::BusinessPosition, menu::GeneralLedgerMenu, u"بيلان کلي", "", MenuShow::Shown},
    {menu::Journal, menu::AccountingMenu, u"دفتر روزنامه", "", MenuShow::Hidden},
    {menu::PurchasesMenu, menu::ReportsMenu, u"خريد", "", MenuShow::Shown},
    {menu::PurchasesOfConsignor, menu::PurchasesMenu, u"خريدها براساس صاحب بار و تاريخ", "", MenuShow::Shown},
    {menu::PurchasesWithoutPrice, menu::PurchasesMenu, u"خريدهاي بدون في", "", MenuShow::Shown},
    {menu::ItemReportsMenu, menu::ReportsMenu, u"کالاها", "", MenuShow::Shown},
    {menu::ItemListReport, menu::ItemReportsMenu, u"ليست کالاها", "", MenuShow::Shown},
    {menu::SalesOfOneItem, menu::ItemReportsMenu, u"فروش يک کالا", "", MenuShow::Shown},
    {menu::IncomeMenu, menu::ReportsMenu, u"درآمدها", "", MenuShow::Shown},
    {menu::IncomeSummary, menu::IncomeMenu, u"گزارش درآمد کلي", "", MenuShow::Shown},
    {menu::PurchaseProfitByItem, menu::IncomeMenu, u"سود و زيان خريدها برحسب کالا", "", MenuShow::Shown},
    {menu::PurchaseProfitByCustomer, menu::IncomeMenu, u"سود و زيان خريدها برحسب مشتري", "",
     MenuShow::Hidden},
    {menu::CommissionByConsignor, menu::IncomeMenu, u"سود و زيان برحسب صاحب بار", "", MenuShow::Shown},
    {menu::PriceDifferences, menu::IncomeMenu, u"تفاوت فی بارنامه و فی فروش", "", MenuShow::Shown},
    {menu::AccountListReport, menu::ReportsMenu, u"ليست و مشخصات حسابها", "", MenuShow::Shown},
    {menu::OpenReminders, menu::ReportsMenu, u"ليست يادآوريهاي انجام نشده", "", MenuShow::Shown},
    {menu::WaybillReportsMenu, {}, u"گزارش بارنامه ها   ", "", MenuShow::Shown},
    {menu::ConsignorSettlementList, menu::WaybillReportsMenu, u"ليست صافيهاي صاحب بار", "", MenuShow::Shown},
    {menu::ConsignorSettledWaybills, menu::WaybillReportsMenu, u"ليست بارنامه هاي صاحب بار", "",
     MenuShow::Shown},
    {menu::ConsignorRemainingGoods, menu::WaybillReportsMenu, u"الباقي بار صاحب بار و بسته نشده", "",
     MenuShow::Shown},
    {menu::AllSettledWaybills, menu::WaybillReportsMenu, u"کليه بارنامه ها", "", MenuShow::Shown},
    {menu::WaybillSumsByConsignor, menu::WaybillReportsMenu, u"سرجمع بارنامه ها برحسب صاحب بار", "",
     MenuShow::Shown},
    {menu::DetailedSettlementList, menu::WaybillReportsMenu, u"لييست صافي به ريز", "", MenuShow::Shown},
    {menu::PrintDaySettlements, menu::WaybillReportsMenu, u"چاپ صافی بارنامه هاي روز", "", MenuShow::Shown},
    {menu::PrintConsignorSettlements, menu::WaybillReportsMenu, u"چاپ صافی بارنامه هاي صاحب بار", "",
     MenuShow::Shown},
    {menu::PrintUnprintedSettlements, menu::WaybillReportsMenu, u"چاپ صافی بارنامه هاي چاپ نشده", "",
     MenuShow::Shown},
    {menu::ZeroCommissionWaybills, menu::WaybillReportsMenu, u"بارنامه با حق العمل صفر", "", MenuShow::Shown},
    {menu::PersonCredits, menu::WaybillReportsMenu, u"لیست بستانکارهای شخص", "", MenuShow::Shown},
    {menu::PersonDebts, menu::WaybillReportsMenu, u"لیست بدهکاریهای شخص", "", MenuShow::Shown},
    {menu::ReceiptReportsMenu, {}, u"گزارش رسيدها   ", "", MenuShow::Shown},
    {menu::ConsignorReceipts, menu::ReceiptReportsMenu, u"رسيدهاي صاحب بار", "", MenuShow::Shown},
    {menu::DayReceipts, menu::ReceiptReportsMenu, u"رسيدهاي روز", "", MenuShow::Shown},
    {menu::AllReceipts, menu::ReceiptReportsMenu, u"کليه رسيدها", "", MenuShow::Shown},
    {menu::RemainingGoodsByItem, menu::ReceiptReportsMenu, u"الباقي بار برحسب کالا", "", MenuShow::Shown},
    {menu::SalesReportsMenu, {}, u"گزارش فروشها   ", "", MenuShow::Shown},
    {menu::CreditSales, menu::SalesReportsMenu, u"فروشهاي نسيه", "", MenuShow::Shown},
    {menu::SalesOfCustomer, menu::SalesReportsMenu, u"فروش براساس مشتري", "", MenuShow::Shown},
    {menu::CashSales, menu::SalesReportsMenu, u"فروشهاي نقد", "", MenuShow::Shown},
    {menu::AllSales, menu::SalesReportsMenu, u"کل فروشها", "", MenuShow::Shown},
    {menu::CreditSalesWithoutPrice, menu::SalesReportsMenu, u"فروشهاي نسيه بدون في", "", MenuShow::Shown},
    {menu::SalesSumsByItem, menu::SalesReportsMenu, u"سرجمع فروشها", "", MenuShow::Shown},
    {menu::OutOfTownSalesMenu, menu::SalesReportsMenu, u"فروش شهرستان", "", MenuShow::Shown},
    {menu::AllOutOfTownSales, menu::OutOfTownSalesMenu, u"کليه فروشهاي شهرستانها", "", MenuShow::Shown},
    {menu::OutOfTownSalesOfCustomer, menu::OutOfTownSalesMenu, u"فروش شهرستان هر مشتری", "", MenuShow::Shown},
    {menu::PrintOutOfTownWaybills, menu::OutOfTownSalesMenu, u"چاپ بارنامه های شهرستان", "", MenuShow::Shown},
    {menu::ReceivedChequesMenu, {}, u"چکهاي دريافتي   ", "", MenuShow::Shown},
    {menu::ReceivedChequesByDate, menu::ReceivedChequesMenu, u"ليست کليه چکها برحسب تاريخ چک", "",
     MenuShow::Shown},
    {menu::ReceivedChequesByRow, menu::ReceivedChequesMenu, u"ليست کليه چکها برحسب رديف", "",
     MenuShow::Shown},
    {menu::ChequesInHandByDate, menu::ReceivedChequesMenu, u"ليست چکهاي موجود برحسب تاريخ چک", "",
     MenuShow::Shown},
    {menu::ChequesInHandByRow, menu::ReceivedChequesMenu, u"ليست چکهاي موجود بر حسب رديف", "",
     MenuShow::Shown},
    {menu::SpentChequesBySpendDate, menu::ReceivedChequesMenu, u"ليست چکهاي خرج شده برحسب تاريخ خرج", "",
     MenuShow::Shown},
    {menu::ReceivedChequesByParty, menu::ReceivedChequesMenu, u"ليست چکهاي دريافتي برحسب طرف حساب", "",
     MenuShow::Shown},
    {menu::ChequesAwaitingCollection, menu::ReceivedChequesMenu, u"ليست چکهاي منتظر وصول در بانک", "",
     MenuShow::Shown},
    {menu::ChequesSpentToParty, menu::ReceivedChequesMenu, u"چکهاي خرج شده به فرد خاص", "", MenuShow::Shown},
    {menu::IssuedChequesMenu, {}, u"چکهاي پرداختي   ", "", MenuShow::Shown},
    {menu::PassedIssuedCheques, menu::IssuedChequesMenu, u"ليست چکهاي پاس شده", "", MenuShow::Shown},
    {menu::UnpassedIssuedCheques, menu::IssuedChequesMenu, u"ليست چکهاي پاس نشده", "", MenuShow::Shown},
    {menu::AllIssuedCheques, menu::IssuedChequesMenu, u"ليست کليه چکها", "", MenuShow::Shown},
    {menu::IssuedChequesByBank, menu::IssuedChequesMenu, u"ليست چکها بر حسب بانک", "", MenuShow::Shown},
    {menu::IssuedChequesByParty, menu::IssuedChequesMenu, u"ليست چکها بر حسب طرف حساب", "", MenuShow::Shown},
    {menu::ToolsMenu, {}, u"امكــانات      ", "", MenuShow::Shown},
    {menu::WorkingDate, menu::ToolsMenu, u"تغيير تاريخ پيش فرض برنامه", "", MenuShow::Shown},
    {menu::Backup, menu::ToolsMenu, u"تهيه پشتيبان اطلاعات", "", MenuShow::Shown},
    {menu::DesktopSettingsMenu, menu::ToolsMenu, u"تنظيمات ويندوز و ارتباط\n  ", "", MenuShow::Shown},
    {menu::RemoteSupport, menu::DesktopSettingsMenu, u"ارتباط و پشتيباني آنلاين", "",
     MenuShow::NotOnThisPlatform},
    {menu::RegionSettings, menu::DesktopSettingsMenu, u"تنظيم زبان و کشور", "Ctrl+J", MenuShow::Shown},
    {menu::DesktopAccessSettings, menu::DesktopSettingsMenu, u"تنظيم دسترسي در ويندوز", "",
     MenuShow::NotOnThisPlatform},
    {menu::PersianKeyboardFix, menu::DesktopSettingsMenu, u"اصلاح زبان فارسی کیبرد", "",
     MenuShow::NotOnThisPlatform},
    {menu::DateTimeSettings, menu::DesktopSettingsMenu, u"تنظیم تاریخ و ساعت سیستم", "", MenuShow::Shown},
    {menu::DisplaySettings, menu::DesktopSettingsMenu, u"تنظیمات صفحه نمایش", "", MenuShow::Shown},
    {menu::PrinterSettings, menu::DesktopSettingsMenu, u"تنظیمات چاپگر", "", MenuShow::Shown},
    {menu::ServerConnection, menu::DesktopSettingsMenu, u"تنظيمات اتصال به بانک اطلاعات", "",
     MenuShow::Shown},
    {menu::Reconciliation, menu::ToolsMenu, u"مغايرت يابي حسابها", "", MenuShow::Shown},
    {menu::Restore, menu::ToolsMenu, u"بازيابي و برگشت پشتيبان", "", MenuShow::Shown},
    {menu::SmsMenu, menu::ToolsMenu, u"ارسال پيامک  ", "", MenuShow::Shown},
    {menu::SmsCredit, menu::SmsMenu, u"شارژ پيامک", "", MenuShow::Shown},
    {menu::StartPhoneNetwork, menu::SmsMenu, u"برقراري اتصال با موبايل", "", MenuShow::Shown},
    {menu::SmsBalances, menu::SmsMenu, u"ارسال پيامک مانده حساب", "", MenuShow::Shown},
    {menu::SmsCustomerDay, menu::SmsMenu, u"وزن و في روزانه مشتري", "", MenuShow::Shown},
    {menu::SmsFreeText, menu::SmsMenu, u"ارسال پيامکهاي دلخواه ", "", MenuShow::Hidden},
    {menu::SetUpPhoneNetwork, menu::SmsMenu, u"ايجاد ارتباط با موبايل", "", MenuShow::Shown},
    {menu::NewFiscalYear, menu::ToolsMenu, u"انتقال به سال مالي جديد", "", MenuShow::Shown},
    {menu::ChangePassword, menu::ToolsMenu, u"تغيير اسم رمز", "", MenuShow::Shown},
    {menu::Reminders, menu::ToolsMenu, u"يادآوري ها    ", "", MenuShow::Shown},
    {menu::WordProcessor, menu::ToolsMenu, u"نامه نگار", "", MenuShow::Shown},
    {menu::Calculator, menu::ToolsMenu, u"ماشين حساب", "F12", MenuShow::Shown},
    {menu::AccessRights, menu::ToolsMenu, u"تعيين سطح دسترسي", "", MenuShow::Shown},
    {menu::PrintCheque, menu::ToolsMenu, u"چاپ چك", "", MenuShow::Shown},
    {menu::NewFeatures, menu::ToolsMenu, u"امکانات جديد نرم افزار", "", MenuShow::Shown},
    {menu::ChangeBackground, menu::ToolsMenu, u"تعويض تصوير عکس زمينه", "", MenuShow::Shown},
    {menu::PhoneBook, menu::ToolsMenu, u"دفتر تلفن    ", "", MenuShow::Shown},
    {menu::UploadBackup, menu::ToolsMenu, u"ارسال پشتیبان به کلوارانسایت", "", MenuShow::NotOnThisPlatform},
    {menu::PhoneExport, menu::ToolsMenu, u"خروجی به گوشی اندروید", "", MenuShow::Shown},
    {menu::AboutMenu, {}, u"درباره     ", "", MenuShow::Hidden},
    {menu::AboutProgram, menu::AboutMenu, u"درباره نرم افزار", "", MenuShow::Shown},
    {menu::AboutUs, menu::AboutMenu, u"درباره  2", "", MenuShow::Shown},
    {menu::Exit, {}, u"خروج از برنامه    ", "Alt+F4", MenuShow::Shown},
};

// Items of the pop-up menus that tool-bar buttons open. `sameAs` names the main-menu item whose
// command the item runs; an empty value means the item has a command of its own.
constexpr PopupItemDef kPopups[] = {
    {menu::StatementsPopup, menu::PopupPersonStatement, u"صورتحساب ", "Ctrl+W", menu::PersonStatement},
    {menu::StatementsPopup, menu::PopupDayTotalsStatement, u"صورتحساب جمع روز", "", {}},
    {menu::StatementsPopup, menu::PopupPlainStatement, u"صورت حساب 2 ", "", {}},
    {menu::StatementsPopup, menu::PopupPersonCredits, u"لیست بستانکارهای شخص", "", menu::PersonCredits},
    {menu::StatementsPopup, menu::PopupPersonDebts, u"لیست بدهکاریهای شخص", "", menu::PersonDebts},
    {menu::SettlementListsPopup, menu::PopupConsignorSettlementList, u"ليست صافي صاحب بار", "", {}},
    {menu::SettlementListsPopup, menu::PopupDetailedSettlementList, u"لييست صافي به ريز", "",
     menu::DetailedSettlementList},
    {menu::SettlementListsPopup, menu::PopupZeroCommissionWaybills, u"بارنامه ها با حق العمل صفر", "",
     menu::ZeroCommissionWaybills},
    {menu::TillPopup, menu::PopupTillReport, u"گزارش صندوق روز", "", menu::TillReport},
    {menu::TillPopup, menu::PopupCashByDay, u"گزارش صندوق روز به روز", "", menu::CashByDay},
    {menu::DailyInvoicesPopup, menu::PopupSmsCustomerInvoice, u"ارسال پیامک فاکتور مشتری \u200c", "", {}},
    {menu::DailyInvoicesPopup, menu::PopupDailyInvoices, u"چاپ فاکتور و بيجک مشتری", "", menu::DailyInvoices},
    {menu::DailyInvoicesPopup, menu::PopupDailyInvoicesLayout2, u"چاپ فاکتور و بيجک دو", "",
     menu::DailyInvoicesLayout2},
    {menu::DailyInvoicesPopup, menu::PopupPrintDayStatements, u"چاپ صورت حساب روز", "",
     menu::PrintDayStatements},
    {menu::IssuedChequesPopup, menu::PopupAllIssuedCheques, u"ليست کليه چکهاي پرداختي", "",
     menu::AllIssuedCheques},
    {menu::IssuedChequesPopup, menu::PopupIssuedChequesByParty, u"ليست چکها بر حسب طرف حساب", "",
     menu::IssuedChequesByParty},
    {menu::ReceivedChequesPopup, menu::PopupChequesInHand, u"گزارش چکهاي موجود ", "",
     menu::ChequesInHandByDate},
    {menu::ReceivedChequesPopup, menu::PopupReceivedChequesByDate, u"ليست کليه چکهاي دريافتي", "",
     menu::ReceivedChequesByDate},
    {menu::ReceivedChequesPopup, menu::PopupReceivedChequesByParty, u"ليست چکها بر حسب طرف حساب", "",
     menu::ReceivedChequesByParty},
    {menu::OutOfTownPopup, menu::PopupAllOutOfTownSales, u"وضعيت باربارکني کل شهرستانها", "",
     menu::AllOutOfTownSales},
    {menu::OutOfTownPopup, menu::PopupOutOfTownSalesOfCustomer, u"وضعيت باربارکني يک شهرستان", "",
     menu::OutOfTownSalesOfCustomer},
};

// The sixteen tool-bar buttons; the index is the character of the rights string that governs it.
constexpr ToolButtonDef kButtons[] = {
    {1, menu::ToolGoodsReceipt, u" رسيد و فروش بار ", u" ر + Ctrl ", menu::GoodsReceipt, {}},
    {2, menu::ToolDailyCash, u"دريافت و پرداخت", u" د + Ctrl ", menu::DailyCash, {}},
    {3, menu::ToolReceiveCheque, u"دريافت  چک     ", u"", menu::ReceiveCheque, {}},
    {4, menu::ToolIssueCheque, u"صدور  چک       ", u"", menu::IssueCheque, {}},
    {5, menu::ToolBalanceList, u"مانده معيـن   ", u" م + Ctrl ", menu::ToolBalanceList, {}},
    {6, menu::ToolPrintSettlements, u"چاپ صافی بارنامه", u"", menu::PrintDaySettlements, {}},
    {7, menu::ToolStatements, u"صورتحسـاب    ", u" ص + Ctrl ", {}, menu::StatementsPopup},
    {8, menu::ToolDailyCreditStatement, u"صورت نسيه روز ", u" ق + Ctrl ", menu::DailyCreditStatement, {}},
    {9, menu::ToolSettlementLists, u" ليست صافيها   ", u"", {}, menu::SettlementListsPopup},
    {10, menu::ToolUnpassedCheques, u"چکهاي پاس نشده", u"", menu::ToolUnpassedCheques, {}},
    {11, menu::ToolRemainingGoods, u" الباقي مانده بارها  ", u"", menu::ToolRemainingGoods, {}},
    {12, menu::ToolGroupBalances, u" بيلان و مانده کل ", u"", menu::GroupBalances, {}},
    {13, menu::ToolTill, u"گزارش صندوق ", u"", {}, menu::TillPopup},
    {14, menu::ToolCreditSales, u"فروشهاي نسيه ", u"", menu::CreditSales, {}},
    {15, menu::ToolAllSales, u"کل فروشها   ", u"", menu::AllSales, {}},
    {16, menu::ToolDailyInvoices, u"فاکتور روزانه   ", u"", {}, menu::DailyInvoicesPopup},
};

} // namespace

// Returns the whole main menu in table order, including hidden and platform-excluded entries. The
// span views a static array, so it stays valid for the life of the program. Callers that want only
// visible entries must check `show` themselves, as registerChildren does.
std::span<const MenuItemDef> MainMenuItems()
{
    return kMainMenu;
}

// Returns every item of every pop-up, with each pop-up's items kept together in table order. A
// caller building one pop-up picks the entries that carry that pop-up's name.
std::span<const PopupItemDef> PopupMenuItems()
{
    return kPopups;
}

// Returns the sixteen buttons in index order, 1 to 16. A button carries one of three targets: a
// main-menu command (BB1 runs GoodsReceipt), its own name as command (BB5, BB10 and BB11), or,
// with an empty command, the pop-up it opens (BB7 opens StatementsPopup).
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

// Builds a QString from a null-terminated Latin-1 string, which fits plain ASCII texts such as
// "Ctrl+F".
QString Latin(const char* text)
{
    return QString::fromLatin1(text);
}

// Indices of the buttons on the upper tool bar, in list order; the numbers match the index field
// of the kButtons entries.
QList<int> UpperToolBarOrder()
{
    return {1, 2, 3, 4, 5, 6, 7, 8};
}

// Unlike the upper list, this one is not in index order: button 11 comes before 9 and 10, so
// anything placing buttons by this list puts it first. Across both lists each of the sixteen
// indices appears exactly once.
QList<int> LowerToolBarOrder()
{
    return {11, 9, 10, 12, 13, 14, 15, 16};
}

namespace {

// Appends a row for each shown item whose parent is `parent`, then the rows of that item's own
// children, so a submenu's entries follow right after it. Example: the top level yields
// HeadingsMenu as ("N1", empty, its caption), then Accounts ("N2") under the caption of
// HeadingsMenu. BaseDataMenu comes next, then PackagingKinds ("N171") under BaseDataMenu's
// caption, and only then DeleteFiscalYear. Each call scans the whole table. Parent links must not
// form a loop, or the recursion never ends.
void registerChildren(const QString& parent, const QString& fatherCaption, QList<MenuListRow>& rows)
{
    // Walking the table in its own order is what keeps siblings in menu order in the output.
    for (const MenuItemDef& item : MainMenuItems()) {
        // Hidden and NotOnThisPlatform items are skipped together with their whole subtree,
        // because recursion only descends from items that pass this test. For example, AboutMenu
        // is Hidden, so AboutProgram and AboutUs never get rows even though they are Shown. A
        // top-level item's empty parent matches the null QString passed in at the start, because
        // the comparison is by content.
        if (item.parent != parent || item.show != MenuShow::Shown)
            continue;
        // The converted caption serves both as this row's caption and as the father caption of the
        // children, so trailing blanks reach both columns unchanged.
        const QString caption = Text(item.caption);
        // A caption of "-" gets no row of its own. The recursion below still runs, though, so any
        // children of such an item would be registered with "-" as their father caption.
        if (caption != u"-")
            rows.append({item.name, fatherCaption, caption});
        // Recursing with this item's name finds its children; a leaf command finds none, at the
        // cost of one more scan of the table.
        registerChildren(item.name, caption, rows);
    }
}

} // namespace

// Produces one row per shown main-menu entry, in menu order. Pop-up items and tool-bar buttons
// never appear in these rows.
QList<MenuListRow> RegisteredMenuRows()
{
    QList<MenuListRow> rows;
    // A null parent and a null father caption start the walk at the top-level menus, whose rows
    // get an empty father caption.
    registerChildren(QString(), QString(), rows);
    return rows;
}

// Returns the borrowed main-menu name when `sameAs` is set, otherwise the item's own name.
// Example: PopupPersonStatement ("MenuItem3") gives "N64", the key of PersonStatement, while
// PopupDayTotalsStatement has no `sameAs` and gives its own "MenuItem4".
QString PopupItemCommand(const PopupItemDef& item)
{
    // Both branches are QLatin1StringView values, so the chosen one converts to QString only on
    // return.
    return item.sameAs.isEmpty() ? item.name : item.sameAs;
}

} // namespace shell
