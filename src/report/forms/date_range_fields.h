#pragma once

#include <QList>
#include <QString>

class QDialog;
class QGridLayout;
class QLayout;
class QPushButton;
class QWidget;

namespace ui {
class AEdit;
}

// What the report dialogs (DateRangeDialog, AccountDateRangeDialog, AccountRangeDialog) share: the two
// date boxes, the checks made on "تاييد" and the row of buttons.
namespace report::forms {

QString openFromDate(); // "1301/01/01"
QString openToDate();   // "8499/12/29", the last day the calendar has in that year

QString reversedRangeMessage(); // "تاريخ شروع بعد از تاريخ پايان است."

// The checks made on "تاييد": the two dates complete and valid (the typed forms are rewritten to
// "yyyy/mm/dd"), the first not after the second. Returns the message for the user, empty when
// the range is good.
QString checkDateRange(QString& from, QString& to);

// The from/to date boxes. A box left empty takes the open end of the range
// when the focus leaves it.
struct DateRangeFields {
    ui::AEdit* from = nullptr;
    ui::AEdit* to = nullptr;

    // Creates both boxes in `dialog`, showing `fromDate` and `toDate`.
    void create(QWidget* dialog, const QString& fromDate, const QString& toDate);
    // Puts "از تاريخ :" and "تا تاريخ :" with their boxes on rows `row` and `row` + 1 of `grid`.
    void addTo(QGridLayout* grid, int row) const;
    // Reads the range (an empty box is the open end) and writes it back in its full form. A date
    // that is none shows the date-entry error and puts the focus on its box; a from-date after
    // the to-date is told and puts the focus on the from-date; both return false.
    bool read(QString& fromDate, QString& toDate) const;
};

// Lays a report dialog out: `boxes`, then a row of `extra` buttons, the confirm button ("BitBtn1")
// and the cancel button ("BitBtn2", rejecting the dialog); binds the function keys of the
// captions. Returns the confirm button (still to be connected).
QPushButton* layOutRangeDialog(QDialog* dialog, QLayout* boxes, const QString& okCaption,
                               const QString& cancelCaption, const QList<QPushButton*>& extra = {});

} // namespace report::forms
