#pragma once

#include <QLatin1StringView>

// The names of the main window's commands: main-menu items (submenus included), pop-up items,
// pop-up menus and tool-bar buttons. The rights tables (`pb_t_nn$AccessMenu`, `pb_t_nn$MenuList`)
// store the item names, so the values are a stored format: rename a constant freely, never change
// its value. A QLatin1StringView is a literal type (the menu tables stay constexpr) and converts
// implicitly to QString wherever a command key is expected.
namespace shell::menu {

using Id = QLatin1StringView;

// Menu "سـرفصـل"
inline constexpr Id HeadingsMenu{"N1"};       // سـرفصـل
inline constexpr Id Accounts{"N2"};           // مشخصات حسابها
inline constexpr Id Items{"N3"};              // مشخصات كالاها
inline constexpr Id ChangeFiscalYear{"N55"};  // تغيير سال مالي
inline constexpr Id BaseDataMenu{"N170"};     // تعريف اطلاعات پايه
inline constexpr Id PackagingKinds{"N171"};   // تعريف بنه
inline constexpr Id DeleteFiscalYear{"N179"}; // حذف سال مالي
inline constexpr Id ResetFormLayouts{"N255"}; // پیش فرض کلیه فرم ها
inline constexpr Id Settings{"N57"};          // تنظيمات نام و آدرس شما

// Menu "عمـليـات"
inline constexpr Id OperationsMenu{"N5"};            // عمـليـات
inline constexpr Id GoodsReceipt{"N6"};              // رسيد بار و فروش بار
inline constexpr Id DailyCash{"N7"};                 // دريافتها و پرداختها
inline constexpr Id DirectSale{"N80"};               // فروش مستقيم از فاکتورها
inline constexpr Id IssueCheque{"N8"};               // صدور چک پرداختي
inline constexpr Id ReceiveCheque{"N9"};             // دریافـت چـک
inline constexpr Id OutOfTownShipment{"N11"};        // باربارکني شهرستان
inline constexpr Id RepeatedDescriptionsMenu{"N18"}; // شرحهاي تكراري
inline constexpr Id RepeatedCashDescriptions{"N54"}; // دريافت و پرداختيها
inline constexpr Id SingleSalesInvoice{"N163"};      // صدور فاکتور تکی فروش (hidden)
inline constexpr Id OpeningCapital{"N168"};          // ورود سرمايه اول دوره

// Menu "گـزارشـات"
inline constexpr Id ReportsMenu{"N23"};            // گـزارشـات
inline constexpr Id AccountingMenu{"N24"};         // حسابداري
inline constexpr Id SubsidiaryLedgerMenu{"N59"};   // دفتر معين
inline constexpr Id PersonStatement{"N64"};        // صورتحساب شخص
inline constexpr Id PlainStatement{"N236"};        // صورتحساب شخص ( 2 )
inline constexpr Id PrintDayStatements{"N148"};    // چاپ صورتحساب روز
inline constexpr Id DailyCreditStatement{"N110"};  // صورت نسیه روز
inline constexpr Id DailyInvoices{"N151"};         // چاپ فاکتور یا بیجک روزانه
inline constexpr Id DailyInvoicesLayout2{"N238"};  // چاپ فاکتور یا بیجک  ( 2 )
inline constexpr Id TrialBalance{"N69"};           // تراز معين
inline constexpr Id NewBalanceList{"N245"};        // مانده معین جدید
inline constexpr Id BalanceList{"N111"};           // مانده معين
inline constexpr Id DatedBalanceList{"N164"};      // مانده معين با تاريخ
inline constexpr Id TillReport{"N75"};             // گزارش صندوق
inline constexpr Id CashByDay{"N234"};             // گزارش صندوق روز به روز
inline constexpr Id GeneralLedgerMenu{"N61"};      // دفتر كل
inline constexpr Id GroupBalances{"N78"};          // مانده کل
inline constexpr Id BusinessPosition{"N116"};      // بيلان کلي
inline constexpr Id Journal{"N63"};                // دفتر روزنامه (hidden)
inline constexpr Id PurchasesMenu{"N157"};         // خريد
inline constexpr Id PurchasesOfConsignor{"N158"};  // خريدها براساس صاحب بار و تاريخ
inline constexpr Id PurchasesWithoutPrice{"N178"}; // خريدهاي بدون في
inline constexpr Id ItemReportsMenu{"N28"};        // کالاها
inline constexpr Id ItemListReport{"N95"};         // ليست کالاها
inline constexpr Id SalesOfOneItem{"N97"};         // فروش يک کالا
inline constexpr Id IncomeMenu{"N30"};             // درآمدها
inline constexpr Id IncomeSummary{"N98"};          // گزارش درآمد کلي
inline constexpr Id PurchaseProfitByItem{"N100"};  // سود و زيان خريدها برحسب کالا
inline constexpr Id PurchaseProfitByCustomer{"N102"}; // سود و زيان خريدها برحسب مشتري (hidden)
inline constexpr Id CommissionByConsignor{"N104"}; // سود و زيان برحسب صاحب بار
inline constexpr Id PriceDifferences{"N229"};      // تفاوت فی بارنامه و فی فروش
inline constexpr Id AccountListReport{"N77"};      // ليست و مشخصات حسابها
inline constexpr Id OpenReminders{"N186"};         // ليست يادآوريهاي انجام نشده

// Menu "گزارش بارنامه ها"
inline constexpr Id WaybillReportsMenu{"N26"};       // گزارش بارنامه ها
inline constexpr Id ConsignorSettlementList{"N10"};  // ليست صافيهاي صاحب بار
inline constexpr Id ConsignorSettledWaybills{"N19"}; // ليست بارنامه هاي صاحب بار
inline constexpr Id ConsignorRemainingGoods{"N81"}; // الباقي بار صاحب بار و بسته نشده
inline constexpr Id AllSettledWaybills{"N87"};      // کليه بارنامه ها
inline constexpr Id WaybillSumsByConsignor{"N173"}; // سرجمع بارنامه ها برحسب صاحب بار
inline constexpr Id DetailedSettlementList{"N232"};   // لييست صافي به ريز
inline constexpr Id PrintDaySettlements{"N67"};       // چاپ صافی بارنامه هاي روز
inline constexpr Id PrintConsignorSettlements{"N73"}; // چاپ صافی بارنامه هاي صاحب بار
inline constexpr Id PrintUnprintedSettlements{"N155"}; // چاپ صافی بارنامه هاي چاپ نشده
inline constexpr Id ZeroCommissionWaybills{"N208"};    // بارنامه با حق العمل صفر
inline constexpr Id PersonCredits{"N83"};              // لیست بستانکارهای شخص
inline constexpr Id PersonDebts{"N85"};                // لیست بدهکاریهای شخص

// Menu "گزارش رسيدها"
inline constexpr Id ReceiptReportsMenu{"N89"};    // گزارش رسيدها
inline constexpr Id ConsignorReceipts{"N90"};     // رسيدهاي صاحب بار
inline constexpr Id DayReceipts{"N92"};           // رسيدهاي روز
inline constexpr Id AllReceipts{"N94"};           // کليه رسيدها
inline constexpr Id RemainingGoodsByItem{"N160"}; // الباقي بار برحسب کالا

// Menu "گزارش فروشها"
inline constexpr Id SalesReportsMenu{"N32"};         // گزارش فروشها
inline constexpr Id CreditSales{"N105"};             // فروشهاي نسيه
inline constexpr Id SalesOfCustomer{"N165"};         // فروش براساس مشتري
inline constexpr Id CashSales{"N107"};               // فروشهاي نقد
inline constexpr Id AllSales{"N109"};                // کل فروشها
inline constexpr Id CreditSalesWithoutPrice{"N113"}; // فروشهاي نسيه بدون في
inline constexpr Id SalesSumsByItem{"N115"};         // سرجمع فروشها
inline constexpr Id OutOfTownSalesMenu{"N22"};       // فروش شهرستان
inline constexpr Id AllOutOfTownSales{"N51"};        // کليه فروشهاي شهرستانها
inline constexpr Id OutOfTownSalesOfCustomer{"N49"}; // فروش شهرستان هر مشتری
inline constexpr Id PrintOutOfTownWaybills{"N251"};  // چاپ بارنامه های شهرستان

// Menu "چکهاي دريافتي"
inline constexpr Id ReceivedChequesMenu{"N121"};   // چکهاي دريافتي
inline constexpr Id ReceivedChequesByDate{"N131"}; // ليست کليه چکها برحسب تاريخ چک
inline constexpr Id ReceivedChequesByRow{"N133"};  // ليست کليه چکها برحسب رديف
inline constexpr Id ChequesInHandByDate{"N135"}; // ليست چکهاي موجود برحسب تاريخ چک
inline constexpr Id ChequesInHandByRow{"N136"};  // ليست چکهاي موجود بر حسب رديف
inline constexpr Id SpentChequesBySpendDate{"N139"}; // ليست چکهاي خرج شده برحسب تاريخ خرج
inline constexpr Id ReceivedChequesByParty{"N194"}; // ليست چکهاي دريافتي برحسب طرف حساب
inline constexpr Id ChequesAwaitingCollection{"N222"}; // ليست چکهاي منتظر وصول در بانک
inline constexpr Id ChequesSpentToParty{"N224"};       // چکهاي خرج شده به فرد خاص

// Menu "چکهاي پرداختي"
inline constexpr Id IssuedChequesMenu{"N119"};     // چکهاي پرداختي
inline constexpr Id PassedIssuedCheques{"N122"};   // ليست چکهاي پاس شده
inline constexpr Id UnpassedIssuedCheques{"N124"}; // ليست چکهاي پاس نشده
inline constexpr Id AllIssuedCheques{"N126"};      // ليست کليه چکها
inline constexpr Id IssuedChequesByBank{"N128"};   // ليست چکها بر حسب بانک
inline constexpr Id IssuedChequesByParty{"N130"};  // ليست چکها بر حسب طرف حساب

// Menu "امكــانات"
inline constexpr Id ToolsMenu{"N33"};           // امكــانات
inline constexpr Id WorkingDate{"N199"};        // تغيير تاريخ پيش فرض برنامه
inline constexpr Id Backup{"N35"};              // تهيه پشتيبان اطلاعات
inline constexpr Id DesktopSettingsMenu{"N88"}; // تنظيمات ويندوز و ارتباط
inline constexpr Id RemoteSupport{"N117"}; // ارتباط و پشتيباني آنلاين (not on this platform)
inline constexpr Id RegionSettings{"N207"}; // تنظيم زبان و کشور
inline constexpr Id DesktopAccessSettings{"N120"}; // تنظيم دسترسي در ويندوز (not on this platform)
inline constexpr Id PersianKeyboardFix{"N244"}; // اصلاح زبان فارسی کیبرد (not on this platform)
inline constexpr Id DateTimeSettings{"N257"}; // تنظیم تاریخ و ساعت سیستم
inline constexpr Id DisplaySettings{"N259"};  // تنظیمات صفحه نمایش
inline constexpr Id PrinterSettings{"N261"};  // تنظیمات چاپگر
// Where the books are kept (this computer or a server); this program's own item.
inline constexpr Id ServerConnection{"NServerConnection"}; // تنظيمات اتصال به بانک اطلاعات
inline constexpr Id Reconciliation{"N34"};                 // مغايرت يابي حسابها
inline constexpr Id Restore{"N177"};                       // بازيابي و برگشت پشتيبان
inline constexpr Id SmsMenu{"N180"};                       // ارسال پيامک
inline constexpr Id SmsCredit{"N195"};                     // شارژ پيامک
inline constexpr Id StartPhoneNetwork{"N201"};             // برقراري اتصال با موبايل
inline constexpr Id SmsBalances{"N181"};                   // ارسال پيامک مانده حساب
inline constexpr Id SmsCustomerDay{"N197"};                // وزن و في روزانه مشتري
inline constexpr Id SmsFreeText{"N203"};       // ارسال پيامکهاي دلخواه (hidden)
inline constexpr Id SetUpPhoneNetwork{"N205"}; // ايجاد ارتباط با موبايل
inline constexpr Id NewFiscalYear{"N48"};      // انتقال به سال مالي جديد
inline constexpr Id ChangePassword{"N44"};     // تغيير اسم رمز
inline constexpr Id Reminders{"N182"};         // يادآوري ها
inline constexpr Id WordProcessor{"N145"};     // نامه نگار
inline constexpr Id Calculator{"N147"};        // ماشين حساب
inline constexpr Id AccessRights{"N153"};      // تعيين سطح دسترسي
inline constexpr Id PrintCheque{"N39"};        // چاپ چك
inline constexpr Id NewFeatures{"N172"};       // امکانات جديد نرم افزار
inline constexpr Id ChangeBackground{"N216"};  // تعويض تصوير عکس زمينه
inline constexpr Id PhoneBook{"N37"};          // دفتر تلفن
inline constexpr Id UploadBackup{"N253"}; // ارسال پشتیبان به کلوارانسایت (not on this platform)
inline constexpr Id PhoneExport{"N185"}; // خروجی به گوشی اندروید

// Menu "درباره" (hidden) and exit
inline constexpr Id AboutMenu{"N46"};    // درباره
inline constexpr Id AboutProgram{"N47"}; // درباره نرم افزار
inline constexpr Id AboutUs{"N143"};     // درباره  2
inline constexpr Id Exit{"N53"};         // خروج از برنامه

// Pop-up menus opened by tool-bar buttons
inline constexpr Id StatementsPopup{"PppMnuSoorathesab"};       // of "صورتحسـاب" (BB7)
inline constexpr Id SettlementListsPopup{"PppMnuSafi"};         // of "ليست صافيها" (BB9)
inline constexpr Id TillPopup{"PppMnuSandogh"};                 // of "گزارش صندوق" (BB13)
inline constexpr Id DailyInvoicesPopup{"PppMnuFactorrooz"};     // of "فاکتور روزانه" (BB16)
inline constexpr Id IssuedChequesPopup{"PppMnuSodoorCheck"};    // issued-cheque lists
inline constexpr Id ReceivedChequesPopup{"PpPMnuDaryaftCheck"}; // received-cheque lists
inline constexpr Id OutOfTownPopup{"PppMnuSharStan"};           // out-of-town sales

// Items of the pop-up menus
inline constexpr Id PopupPersonStatement{"MenuItem3"};         // صورتحساب (runs PersonStatement)
inline constexpr Id PopupDayTotalsStatement{"MenuItem4"};      // صورتحساب جمع روز
inline constexpr Id PopupPlainStatement{"N189"};               // صورت حساب 2
inline constexpr Id PopupPersonCredits{"N240"};                // لیست بستانکارهای شخص
inline constexpr Id PopupPersonDebts{"N242"};                  // لیست بدهکاریهای شخص
inline constexpr Id PopupConsignorSettlementList{"MenuItem5"}; // ليست صافي صاحب بار
inline constexpr Id PopupDetailedSettlementList{"MenuItem8"};  // لييست صافي به ريز
inline constexpr Id PopupZeroCommissionWaybills{"N212"};    // بارنامه ها با حق العمل صفر
inline constexpr Id PopupTillReport{"N175"};                // گزارش صندوق روز
inline constexpr Id PopupCashByDay{"N176"};                 // گزارش صندوق روز به روز
inline constexpr Id PopupSmsCustomerInvoice{"N247"};        // ارسال پیامک فاکتور مشتری
inline constexpr Id PopupDailyInvoices{"MenuItem6"};        // چاپ فاکتور و بيجک مشتری
inline constexpr Id PopupDailyInvoicesLayout2{"MenuItem7"}; // چاپ فاکتور و بيجک دو
inline constexpr Id PopupPrintDayStatements{"N218"};        // چاپ صورت حساب روز
inline constexpr Id PopupAllIssuedCheques{"N161"};          // ليست کليه چکهاي پرداختي
inline constexpr Id PopupIssuedChequesByParty{"N162"};      // ليست چکها بر حسب طرف حساب
inline constexpr Id PopupChequesInHand{"N225"};             // گزارش چکهاي موجود
inline constexpr Id PopupReceivedChequesByDate{"MenuItem1"};  // ليست کليه چکهاي دريافتي
inline constexpr Id PopupReceivedChequesByParty{"MenuItem2"}; // ليست چکها بر حسب طرف حساب
inline constexpr Id PopupAllOutOfTownSales{"N219"}; // وضعيت باربارکني کل شهرستانها
inline constexpr Id PopupOutOfTownSalesOfCustomer{"N220"}; // وضعيت باربارکني يک شهرستان

// Tool-bar buttons (the number is the character of the tool-bar rights string)
inline constexpr Id ToolGoodsReceipt{"BB1"};         // رسيد و فروش بار
inline constexpr Id ToolDailyCash{"BB2"};            // دريافت و پرداخت
inline constexpr Id ToolReceiveCheque{"BB3"};        // دريافت  چک
inline constexpr Id ToolIssueCheque{"BB4"};          // صدور  چک
inline constexpr Id ToolBalanceList{"BB5"};          // مانده معيـن (a command of its own)
inline constexpr Id ToolPrintSettlements{"BB6"};     // چاپ صافی بارنامه
inline constexpr Id ToolStatements{"BB7"};           // صورتحسـاب (pop-up)
inline constexpr Id ToolDailyCreditStatement{"BB8"}; // صورت نسيه روز
inline constexpr Id ToolSettlementLists{"BB9"};      // ليست صافيها (pop-up)
inline constexpr Id ToolUnpassedCheques{"BB10"};     // چکهاي پاس نشده (a command of its own)
inline constexpr Id ToolRemainingGoods{"BB11"}; // الباقي مانده بارها (a command of its own)
inline constexpr Id ToolGroupBalances{"BB12"};  // بيلان و مانده کل
inline constexpr Id ToolTill{"BB13"};           // گزارش صندوق (pop-up)
inline constexpr Id ToolCreditSales{"BB14"};    // فروشهاي نسيه
inline constexpr Id ToolAllSales{"BB15"};       // کل فروشها
inline constexpr Id ToolDailyInvoices{"BB16"};  // فاکتور روزانه (pop-up)

// Commands of the link labels (command keys only, never stored)
inline constexpr Id HelpPage{"Help"};           // راهنماي کلواران
inline constexpr Id LocalBackup{"LocalBackup"}; // کپي پشتيبان در هارد
inline constexpr Id WebSite{"WebSite"};         // ورود به سایت نرم افزار کلواران

} // namespace shell::menu
