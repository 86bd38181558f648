/*
 * Validates, loads and saves the company's configuration row and web-service account. It also runs
 * the single-statement reads and writes the shell needs on the same tables. load reads the first
 * row of each table into a session::Configuration, and save writes both tables back in one
 * transaction. The layout reset empties the three per-user layout tables together.
 */
#include "shell/configuration_store.h"

#include "db/error.h"
#include "db/fiscal_years.h"
#include "db/query_routines.h"
#include "db/transaction.h"

namespace shell {

SettingsCheck CheckSettings(const session::Configuration& s)
{
    const QString mobile = s.T4.trimmed();
    // A mobile number of ten characters or fewer fails first, for example "0912345678"; the "09"
    // prefix is checked only once it is long enough.
    if (mobile.size() <= 10)
        return {false, QStringLiteral("درج شماره موبایل شـما الزامی است "), QStringLiteral("برنامه کلواران"),
                -1};
    if (!mobile.startsWith(u"09"))
        return {false, QStringLiteral("فرمت شماره موبایل صحیح نمی باشد"), QStringLiteral("برنامه کلواران"),
                -1};
    // The missing-particulars message needs both the business name and the address to be blank,
    // and it is shown as a two-second warning.
    if (s.T1.trimmed().isEmpty() && s.T2.trimmed().isEmpty())
        return {false, QStringLiteral("مشخصات کامل نمي باشد"), QString(), 2};
    // Passing every check returns the default SettingsCheck: ok, with no message.
    return {};
}

int EffectiveKindSend(int picked)
{
    // Example: picked 2 gives 3, while picked 1 stays 1.
    return (picked == 0 || picked == 2) ? 3 : picked;
}

ConfigurationStore::ConfigurationStore(const db::Books& db) : m_db(db) {}

void ConfigurationStore::load(session::Configuration& c) const
{
    db::AQuery q = db::OpenQuery(
        m_db,
        QStringLiteral("Select T1, T2, T3, T4, BkGrndPic, IsShowMandehFactor, IsShowMandehSafi, IsAddedItem, "
                       "DrvBckUpStr, DrvBckUpInt, IsAutoPay, IsAutoOut, IsCarfareInSMS, IsBrokeragerInSMS, "
                       "SMSNO, SMSIP, KindSend, CurrencyUnit, IsShowMobileMoein, IsRndSafi, FPsswrd, FUsrNm, "
                       "ResidRevesh From ") +
            db::tables::Config);
    // With no configuration row, `c` keeps the values it came with.
    if (!q.Eof()) {
        int i = 0;
        // The reads below must follow the Select's column order, since each call takes the next
        // column index.
        auto text = [&] { return q.fieldValue(i++).toString(); };
        auto flag = [&] { return q.fieldValue(i++).toInt(); };
        c.T1 = text();
        c.T2 = text();
        c.T3 = text();
        c.T4 = text();
        c.BkGrndPic = text();
        c.IsShowMandehFactor = flag();
        c.IsShowMandehSafi = flag();
        c.IsAddedItem = flag();
        c.DrvBckUpStr = text();
        const QVariant drive = q.fieldValue(i++);
        // A null backup drive becomes -1, the same value the struct starts with.
        c.DrvBckUpInt = drive.isNull() ? -1 : drive.toInt();
        c.IsAutoPay = flag();
        c.IsAutoOut = flag();
        c.IsCarfareInSMS = flag();
        c.IsBrokeragerInSMS = flag();
        c.SMSNo = text();
        c.SMSIP = text();
        c.KindSend = flag();
        c.CurrencyUnit = text();
        c.IsShowMobileMoein = flag();
        c.IsRndSafi = flag();
        c.FPsswrd = text();
        c.FUsrNm = text();
        c.ResidRevesh = static_cast<qint16>(flag());
    }
    db::AQuery w =
        db::OpenQuery(m_db, QStringLiteral("Select WebUser, WebPass from ") + db::tables::SystemConfig);
    if (!w.Eof()) {
        c.WebUser = w.fieldValue(0).toString();
        c.WebPass = w.fieldValue(1).toString();
    }
}

void ConfigurationStore::save(const session::Configuration& c)
{
    db::Transaction t(m_db);
    // Neither Update has a Where clause, so each one sets every row of its table. Only the first
    // character of DrvBckUpStr is stored, and KindSend passes through EffectiveKindSend.
    db::ExecSQL(m_db,
                QStringLiteral("Update ") + db::tables::Config +
                    QStringLiteral(
                        " Set T1 = ?, T2 = ?, T3 = ?, T4 = ?, BkGrndPic = ?, "
                        "IsShowMandehSafi = ?, IsRndSafi = ?, IsShowMobileMoein = ?, IsShowMandehFactor = ?, "
                        "IsAddedItem = ?, IsAutoPay = ?, IsAutoOut = ?, DrvBckUpStr = ?, DrvBckUpInt = ?, "
                        "IsCarfareInSMS = ?, IsBrokeragerInSMS = ?, SMSNO = ?, SMSIP = ?, KindSend = ?, "
                        "CurrencyUnit = ?, FUsrNm = ?, FPsswrd = ?, ResidRevesh = ?"),
                {c.T1.trimmed(),
                 c.T2.trimmed(),
                 c.T3.trimmed(),
                 c.T4.trimmed(),
                 c.BkGrndPic,
                 c.IsShowMandehSafi,
                 c.IsRndSafi,
                 c.IsShowMobileMoein,
                 c.IsShowMandehFactor,
                 c.IsAddedItem,
                 c.IsAutoPay,
                 c.IsAutoOut,
                 c.DrvBckUpStr.left(1),
                 c.DrvBckUpInt,
                 c.IsCarfareInSMS,
                 c.IsBrokeragerInSMS,
                 c.SMSNo,
                 c.SMSIP,
                 EffectiveKindSend(c.KindSend),
                 c.CurrencyUnit,
                 c.FUsrNm,
                 c.FPsswrd,
                 int(c.ResidRevesh)});
    db::ExecSQL(m_db,
                QStringLiteral("Update ") + db::tables::SystemConfig +
                    QStringLiteral(" Set WebUser = ?, WebPass = ?"),
                {c.WebUser.trimmed(), c.WebPass.trimmed()});
    // Commits only after both Updates have run, so the settings and the web account are written
    // together.
    t.commit();
}

void ConfigurationStore::clearBackgroundPicture()
{
    // Sets Null rather than an empty text; load reads it back as an empty string.
    db::ExecSQL(m_db,
                QStringLiteral("Update ") + db::tables::Config + QStringLiteral(" Set BkGrndPic = Null"));
}

void ConfigurationStore::resetLayouts()
{
    db::Transaction t(m_db);
    db::ExecSQL(m_db, QStringLiteral("Delete from ") + db::tables::GridForms);
    db::ExecSQL(m_db, QStringLiteral("Delete from ") + db::tables::GridShapes);
    db::ExecSQL(m_db, QStringLiteral("Delete from ") + db::tables::FormConfig);
    t.commit();
}

void ConfigurationStore::writeCloseYear(const QString& year)
{
    db::ExecSQL(m_db, QStringLiteral("Update ") + db::tables::Config + QStringLiteral(" Set Trkh = ?"),
                {year});
}

QString ConfigurationStore::reportAddress() const
{
    // coalesce keeps a missing part from nulling the whole text: with T2 null and T4 set, the
    // result is " - " followed by T4.
    return db::ScalarText(m_db, QStringLiteral("Select coalesce(T2, '') || ' - ' || coalesce(T4, '') from ") +
                                    db::tables::Config);
}

QString ConfigurationStore::fiscalYearSuffix() const
{
    // Surrounding spaces are trimmed off because the suffix is joined into year table names.
    return db::ScalarText(m_db, QStringLiteral("Select CurrentMaliYear from ") + db::tables::SystemConfig)
        .trimmed();
}

} // namespace shell
