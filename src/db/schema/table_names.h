#pragma once

#include <QString>

// Every table name of the company database, written once. The schema declaration, the services and
// the tests all take their names from here. Fiscal-year tables are named without their year:
// `books.yearTable(tables::Sanads)` gives "ac_t_ny$Sanads1403".
namespace db::tables {

// --- tables of one fiscal year ("ac_t_ny$…" and "pb_t_ny$…" + the year suffix)
inline const QString Accounts = QStringLiteral("ac_t_ny$Accounts");
inline const QString SanadDate = QStringLiteral("ac_t_ny$SanadDate"); // one document per date
inline const QString Sanads = QStringLiteral("ac_t_ny$Sanads");       // journal lines
inline const QString BarNameh = QStringLiteral("ac_t_ny$BarNameh");   // waybills
inline const QString BarNamehBckUp = QStringLiteral("ac_t_ny$BarNamehBckUp");
inline const QString BarNamehTMP = QStringLiteral("ac_t_ny$BarNamehTMP");
inline const QString Kherid = QStringLiteral("ac_t_ny$Kherid"); // goods lines of a receipt
inline const QString KheridTmp = QStringLiteral("ac_t_ny$KheridTmp");
inline const QString KheridBckUp = QStringLiteral("ac_t_ny$KheridBckUp");
inline const QString Foroosh = QStringLiteral("ac_t_ny$Foroosh"); // sales
inline const QString ForooshPre = QStringLiteral("ac_t_ny$ForooshPre");
inline const QString ForooshTMP = QStringLiteral("ac_t_ny$ForooshTMP");
inline const QString MasterForoosh = QStringLiteral("ac_t_ny$MasterForoosh");
inline const QString Safi = QStringLiteral("ac_t_ny$Safi"); // settled waybills
inline const QString SafiConst = QStringLiteral("ac_t_ny$SafiConst");
inline const QString SafiDetails = QStringLiteral("ac_t_ny$SafiDetails");
inline const QString Kalas = QStringLiteral("ac_t_ny$Kalas");   // goods summary of a waybill
inline const QString DCheck = QStringLiteral("ac_t_ny$DCheck"); // received cheques
inline const QString PCheck = QStringLiteral("ac_t_ny$PCheck"); // issued cheques
inline const QString RadifCheck = QStringLiteral("ac_t_ny$RadifCheck");
inline const QString DPRoozaneh = QStringLiteral("ac_t_ny$DPRoozaneh"); // daily receipts and payments
inline const QString FCity = QStringLiteral("ac_t_ny$FCity");           // out-of-town shipments
inline const QString GridSaves = QStringLiteral("pb_t_ny$GridSaves");
inline const QString GridSaveDetails = QStringLiteral("pb_t_ny$GridSaveDetails");
// The view of the settled waybills' nets.
inline const QString SafiView = QStringLiteral("ac_v_ny$Safi");

// --- tables the years of a company share
inline const QString Config = QStringLiteral("ac_t_nn$Config");
inline const QString Items = QStringLiteral("ac_t_nn$Items");
inline const QString CompanyAccounts = QStringLiteral("ac_t_nn$Accounts");
inline const QString Tel = QStringLiteral("ac_t_nn$Tel");
inline const QString Boneh = QStringLiteral("ac_t_nn$Boneh");     // packaging kinds
inline const QString DPSharh = QStringLiteral("ac_t_nn$DPSharh"); // repeated descriptions
inline const QString MandehMoien = QStringLiteral("ac_t_nn$MandehMoien");
inline const QString AccountSelected = QStringLiteral("ac_t_nn$AccountSelected");
inline const QString SooratHesab = QStringLiteral("ac_t_nn$SooratHesab"); // statement work rows
inline const QString SystemConfig = QStringLiteral("pb_t_nn$SystemConfig");
inline const QString Operators = QStringLiteral("pb_t_nn$Operators");
inline const QString AccessMenu = QStringLiteral("pb_t_nn$AccessMenu");
inline const QString MenuList = QStringLiteral("pb_t_nn$MenuList");
inline const QString AccessUsers = QStringLiteral("pb_t_nn$AccessUsers");
inline const QString Reminder = QStringLiteral("pb_t_nn$Reminder");
inline const QString SendSMSStatus = QStringLiteral("pb_t_nn$SendSMSStatus");
inline const QString Changes = QStringLiteral("pb_t_nn$Changes");
inline const QString FormatCheck = QStringLiteral("Pb_t_nn$FormatCheck");
inline const QString DetailCheck = QStringLiteral("Pb_t_nn$DetailCheck");
inline const QString MainConfig = QStringLiteral("pb_t_nn$MainConfig");
inline const QString FormConfig = QStringLiteral("pb_t_nn$FormConfig");
inline const QString GridShapes = QStringLiteral("pb_t_nn$GridShapes");
inline const QString GridForms = QStringLiteral("pb_t_nn$GridForms");
inline const QString GridSharhs = QStringLiteral("pb_t_nn$GridSharhs");

// --- the work tables of the reports and the SMS queue (no prefix)
namespace work {
inline const QString Ghest = QStringLiteral("Ghest");
inline const QString GhestOther = QStringLiteral("GhestOther");
inline const QString GhestRiz = QStringLiteral("GhestRiz");
inline const QString FactorRiz = QStringLiteral("FactorRiz");
inline const QString Safi = QStringLiteral("Safi");
inline const QString SafiRiz = QStringLiteral("SafiRiz");
inline const QString SrtHsb = QStringLiteral("SrtHsb");
inline const QString SMS = QStringLiteral("SMS");
inline const QString SooratHesab = QStringLiteral("SooratHesab");
} // namespace work

// --- the catalog database
inline const QString Catalog = QStringLiteral("DBName");

} // namespace db::tables
