#pragma once

#include "db/books.h"
#include "foundation/date_text.h"
#include "master/items.h"
#include "report/forms/date_range_fields.h"

#include <QDialog>

#include <functional>

class QPushButton;

namespace master::forms {
class AccountLookup;
}

namespace ui {
class AEdit;
}

namespace trading::forms {

// The item a report is narrowed to (`ReportItemNo`); both empty: every item.
struct ReportItem {
    QString itemNo;
    QString itemName;
};

// "انتخاب حساب/تاریخ/کالا": an account, a date range and, when wanted, one item. The account box
// follows the account lookup of the entry screens. The item box looks its code up when left
// ("کد کالاي وارد شده صحيح نمي باشد" for a code of no item); Enter in the empty box opens the
// item list of the consignor's goods. "تاييد(F2)" puts account and dates into the report
// parameters (refused with "شماره حساب را وارد نشده است." while the account is empty); "لغو(Esc)"
// empties them, so the report that follows produces nothing.
class AccountDateItemDialog final : public QDialog {
    Q_OBJECT
public:
    AccountDateItemDialog(db::Books books, foundation::ReportParams& params, ReportItem& item,
                          QWidget* parent = nullptr);

    ui::AEdit* accountBox() const { return m_accNo; }
    ui::AEdit* nameBox() const { return m_name; }
    ui::AEdit* fromBox() const { return m_dates.from; }
    ui::AEdit* toBox() const { return m_dates.to; }
    ui::AEdit* itemBox() const { return m_itemNo; }
    ui::AEdit* itemNameBox() const { return m_itemName; }
    QPushButton* okButton() const { return m_ok; }

    // The item list (replaceable in tests): the chosen item's number, empty for none.
    std::function<QString(const master::ItemListFilter&)> chooseItem;

    static bool ask(db::Books books, foundation::ReportParams& params, ReportItem& item,
                    QWidget* parent = nullptr);

    static QString wrongItemMessage(); // "کد کالاي وارد شده صحيح نمي باشد"

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void confirm();
    // The typed code's name; false (told, the focus back in the box) for a code of no item.
    bool lookUpItem();
    void pickItem();

    db::Books m_books;
    foundation::ReportParams& m_params;
    ReportItem& m_item;
    ui::AEdit* m_accNo;
    ui::AEdit* m_name;
    report::forms::DateRangeFields m_dates;
    ui::AEdit* m_itemNo;
    ui::AEdit* m_itemName;
    QPushButton* m_ok;
    master::forms::AccountLookup* m_lookup;
    QString m_lookedUp; // the code whose name the name box shows
};

} // namespace trading::forms
