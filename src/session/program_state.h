#pragma once

#include <QString>

#include <functional>

namespace session {

// The company's settings as the program reads them at start-up (`ac_t_nn$Config` and the
// web-service account of `pb_t_nn$SystemConfig`).
struct Configuration {
    QString T1; // business name
    QString T2; // address
    QString T3; // other particulars
    QString T4; // mobile number
    QString BkGrndPic;
    int IsShowMandehFactor = 0;
    int IsShowMandehSafi = 1;
    int IsAddedItem = 0;
    QString DrvBckUpStr;
    int DrvBckUpInt = -1;
    int IsAutoPay = 0;
    int IsAutoOut = 0;
    int IsCarfareInSMS = 0;
    int IsBrokeragerInSMS = 0;
    QString SMSNo;
    QString SMSIP;
    int KindSend = 1;
    QString CurrencyUnit = QStringLiteral("ریال");
    int IsShowMobileMoein = 1;
    int IsRndSafi = 0;
    QString FPsswrd;
    QString FUsrNm;
    qint16 ResidRevesh = 0;
    QString WebUser;
    QString WebPass;
};

// The process-wide record every screen reads: which company and fiscal year are open, the
// date treated as today, who is logged on, and the configuration. One object, owned by the
// application and passed to whatever needs it.
class ProgramState {
public:
    static QString programVersion(); // "1404"

    QString companyDb;           // DBName of the chosen catalog entry
    QString yearSuffix;          // fiscal-year suffix of every year table name
    QString calendarYear;        // first four characters of the working date at log-on
    QString workingDateOverride; // "yyyy/mm/dd", or empty for today
    QString reportFromDate;
    QString reportToDate;
    QString userName;
    QString operatorNo;
    QString role; // "Master" after the service log-on
    int managerFlag = 0;
    Configuration config;
    QString reportAddress; // T2 + " - " + T4, printed in report headers
    int dueReceivedCheques = 0;
    int dueIssuedCheques = 0;
    qint64 cashBalance = 0; // whole currency units, as the status bar shows them
    qint64 safeBalance = 0;
    QString version = programVersion();
    bool newFeatures = false;

    // The override when set, otherwise today's date of the computer's clock in the solar calendar.
    QString WorkingDate() const;
    // Today's real date (the close stamp uses it); tests replace the clock.
    QString SystemDate() const;
    void setClock(std::function<QString()> today) { m_today = std::move(today); }

    bool isMaster() const { return role == u"Master"; }

private:
    std::function<QString()> m_today;
};

} // namespace session
