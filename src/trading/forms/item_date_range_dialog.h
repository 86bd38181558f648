#pragma once

#include "db/books.h"
#include "foundation/date_text.h"
#include "report/forms/date_range_fields.h"

#include <QDialog>

#include <functional>

class QPushButton;

namespace ui {
class AEdit;
}

namespace trading::forms {

// "از تاريخ تا تاريخ ": an item and a date range for the sales of one item. Leaving the item box
// looks the code up ("کد کالاي وارد شده صحيح نمي باشد" for a code of no item) or, when it is
// empty, offers the item list. "تاييد" (also F2) needs an item ("کالايي وارد نشده است.") and a
// good range, and puts the dates into the report parameters; "لغو" and Esc empty them, so the
// report that follows produces nothing.
class ItemDateRangeDialog final : public QDialog {
    Q_OBJECT
public:
    ItemDateRangeDialog(db::Books books, foundation::ReportParams& params, QWidget* parent = nullptr);

    ui::AEdit* itemBox() const { return m_itemNo; }
    ui::AEdit* nameBox() const { return m_itemName; }
    ui::AEdit* fromBox() const { return m_dates.from; }
    ui::AEdit* toBox() const { return m_dates.to; }
    QPushButton* okButton() const { return m_ok; }

    // The chosen item after "تاييد".
    qint64 itemNo() const { return m_chosenNo; }
    QString itemName() const { return m_chosenName; }

    // The item list for an empty box: the chosen number, empty when none (replaceable in tests).
    std::function<QString()> pickItem;

    static QString noItemMessage();  // "کالايي وارد نشده است."
    static QString badItemMessage(); // "کد کالاي وارد شده صحيح نمي باشد"

    // Looks the item box up as leaving it does; false when it names no item.
    bool lookUpItem();

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void confirm();

    db::Books m_books;
    foundation::ReportParams& m_params;
    ui::AEdit* m_itemNo;
    ui::AEdit* m_itemName;
    report::forms::DateRangeFields m_dates;
    QPushButton* m_ok;
    bool m_lookingUp = false;
    qint64 m_chosenNo = 0;
    QString m_chosenName;
};

} // namespace trading::forms
