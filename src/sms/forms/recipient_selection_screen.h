#pragma once

#include "sms/forms/sms_sending.h"
#include "sms/recipient_candidates.h"

#include "db/books.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {
class AGrid;
}

namespace sms::forms {

// "انتخاب حساب جهت ارسال پيامک": the parties of a range with check marks (space checks the
// focused row), their mobile numbers and balances. "تاييد (F2)" keeps the checked accounts as the
// new choice, composes their balance messages (balance mode) or the day's credit-sales notices
// (daily mode) and delivers them behind the progress window; "درج  موبايل (F7)" opens the
// account form to enter a missing mobile number.
class RecipientSelectionScreen final : public QDialog {
    Q_OBJECT
public:
    RecipientSelectionScreen(db::Books books, RecipientRequest request, SendSetup setup, bool summaryOnly,
                             QWidget* parent = nullptr);

    // The account form on one account with its number locked; true when it was saved.
    std::function<bool(const QString& accNo)> enterMobile;
    // Opens the provider's site to buy credit ("شارژ پیامک").
    std::function<void(const QString& address)> openAddress;

    const RecipientRequest& request() const { return m_request; }
    ui::AGrid* grid() const { return m_grid; }
    QCheckBox* summaryBox() const { return m_summary; }
    QProgressBar* progressBar() const { return m_progress; }
    QLabel* noteLabel() const { return m_note; }
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* exitButton() const { return m_exit; }
    QPushButton* mobileButton() const { return m_mobile; }
    QPushButton* creditButton() const { return m_credit; }

    // "نمایش خلاصه صورت حساب" as the user left it.
    bool summaryOnly() const;
    // Messages composed by the last "تاييد (F2)".
    int composedCount() const { return m_composed; }

    static QString title();

private:
    void fill();
    void checkChanged(int row, bool checked);
    void confirm();
    void insertMobile();
    void buyCredit();
    void deliver();
    QStringList checkedAccounts(bool withMobileOnly) const;

    db::Books m_books;
    RecipientRequest m_request;
    SendSetup m_setup;
    int m_composed = 0;
    ui::AGrid* m_grid;
    QProgressBar* m_progress;
    QLabel* m_note;
    QCheckBox* m_summary;
    QPushButton* m_confirm;
    QPushButton* m_exit;
    QPushButton* m_mobile;
    QPushButton* m_credit;
};

} // namespace sms::forms
