#pragma once

#include "db/books.h"
#include "db/query.h"
#include "db/row_source.h"
#include "master/user_message.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace master {

// What the account dialog is opened for (`AccountFormMode`).
namespace AccountMode {
inline constexpr int QuickAdd = 0;    // from a lookup field
inline constexpr int CloseOnly = 1;   // saves nothing, only closes
inline constexpr int AddFromList = 2; // from the list or a sales grid cell
inline constexpr int Edit = 3;        // the list's current row
inline constexpr int Complete = 4;    // an existing account (the SMS screens fill in the mobile)
} // namespace AccountMode

// One row of the year's chart.
struct Account {
    QString accNo;
    QString pAccNo;
    QString accOnvan;
    QString tozihat;
    QString pic;
    QString mobileNo;
    QString melliCode;
    double commission = 0;
    bool necessary = false;
};

// What the dialog holds when "تاييد (F2)" is pressed.
struct AccountEntry {
    int mode = AccountMode::AddFromList; // AccountFormMode
    QString accPreCode;                  // AccPreCode: the group the caller chose, may be empty
    QString accNo;                       // the number box as typed
    bool accNoVisible = false;           // the number box is shown
    QString accOnvan;
    QString tozihat;
    QString mobileNo;
    QString melliCode;
    double commission = 0;
    QString picPath;     // PicPath
    QString oldAccNo;    // OldAccNo: the number at opening (edit and complete)
    QString oldAccOnvan; // OldAccOnvan: the name at opening
};

// The outcome of saving the dialog.
struct AccountSaveResult {
    enum class Field { None, AccNo, AccOnvan, MelliCode };

    bool saved = false;  // a row was written (or, in mode 1, the dialog may close)
    bool closes = false; // the dialog closes
    UserMessage message; // shown when not empty
    Field focus = Field::None;
    QString warningLabel; // LblWarning's text; empty hides it
    QString accNo;        // the number written (SelectedAccNo for add and complete)
    QString accPreCode;   // AccPreCode after the save ("" once cleared)
};

// The chart of accounts of the open fiscal year: look-ups, numbering, the dialog's save, and the
// deletes of the list. Messages are the program's own; the forms only show them.
class Accounts {
public:
    explicit Accounts(db::Books books);

    QString table() const; // ac_t_ny$Accounts + suffix

    bool exists(const QString& accNo) const;
    // The name, empty when there is no such account.
    QString name(const QString& accNo) const;
    std::optional<Account> find(const QString& accNo) const;
    bool isBaseAccount(const QString& accNo) const;
    bool hasLines(const QString& accNo) const;

    // The smallest serial of the group that no account uses, as a full number; empty when every
    // serial 0001 … 9998 is taken.
    QString firstFreeNumber(const QString& group) const;

    // "تاييد (F2)" of the dialog, every check in its order; writes nothing unless all pass. The
    // renumbering of an edit rewrites the row and carries the new number into the other tables
    // in one transaction.
    AccountSaveResult save(const AccountEntry& typed);

    // "ويرايش (F7)": the refusal for a base account, else an empty message.
    UserMessage editRefusal(const QString& accNo) const;
    // "حذف ردیف (F5)": the refusal (base account, account with document lines), else empty.
    UserMessage deleteRefusal(const QString& accNo) const;
    static QString deleteQuestion(); // "آيا مايل به حذف اين حساب هستيد"
    // Deletes one account after deleteRefusal came back empty (and checks again). Returns false
    // when the account is base or has lines.
    bool remove(const QString& accNo);

    // "حذف کلي (F8)": the accounts a prefix would delete (never a base account, a group row or an
    // account with document lines).
    QStringList bulkDeleteCandidates(const QString& prefix) const;
    // Deletes them one by one; an account the database refuses (still referenced) is skipped.
    // `progress` gets 100·k/total after the k-th. Returns how many were deleted.
    int removeByPrefix(const QString& prefix, const std::function<void(int percent)>& progress = {});
    static UserMessage bulkDeleteDone(); // "عمليات حذف با موفقيت انجام گرديد", 3 seconds

    // The list: every six-character account whose number begins with the prefix, in number order.
    std::unique_ptr<db::RowSource> openList(const QString& prefix) const;
    // The 1-based position of an account among all six-character accounts (the list's row after
    // an add): the number of accounts up to and including it.
    int listPosition(const QString& accNo) const;

private:
    AccountSaveResult saveEdit(const AccountEntry& entry, const QString& group, AccountSaveResult result);
    void insert(const QString& accNo, const QString& group, const AccountEntry& entry);
    void renumber(const QString& oldAccNo, const QString& newAccNo, const AccountEntry& entry);
    int count(const QString& where, const db::Params& params) const;

    db::Books m_books;
};

} // namespace master
