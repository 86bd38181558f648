#pragma once

#include "foundation/date_text.h"

#include <QDialog>

class QDialog;
class QLayout;
class QPushButton;

namespace ui {
class AEdit;
}

namespace report::forms {

// "تعين تاريخ": the date range of a report. "تاييد(F2)" puts both dates into the report
// parameters; "لغو(Esc)" empties them, so the report that follows produces nothing. An empty
// from-date becomes "1301/01/01" and an empty to-date "8499/12/29" (all dates) when left.
//
//   foundation::ReportParams& params = …;
//   if (TFDateToDate::ask(params, this))
//       … the report of params.fromDate … params.toDate
class TFDateToDate final : public QDialog {
    Q_OBJECT
public:
    // The boxes start with the parameters' dates (the last range); `presetFrom`, when given,
    // replaces the from-date (some reports start at the first day of the fiscal year).
    explicit TFDateToDate(foundation::ReportParams& params, QWidget* parent = nullptr,
                          const QString& presetFrom = {});

    ui::AEdit* fromBox() const { return m_from; }
    ui::AEdit* toBox() const { return m_to; }
    QPushButton* okButton() const { return m_ok; }

    // Shows the dialog; true when a range was chosen.
    static bool ask(foundation::ReportParams& params, QWidget* parent = nullptr,
                    const QString& presetFrom = {});

    static QString rangeMessage(); // the from-date lies after the to-date

    // "لغو(Esc)", Esc and closing the window: the parameters are emptied.
    void reject() override;

private:
    void confirm();

    foundation::ReportParams& m_params;
    ui::AEdit* m_from;
    ui::AEdit* m_to;
    QPushButton* m_ok;
};

// The checks both date dialogs make on "تاييد": the two dates complete and valid (the typed
// forms are rewritten to "yyyy/mm/dd"), the first not after the second. Returns the message for
// the user, empty when the range is good.
QString checkDateRange(QString& from, QString& to);

// The two dialogs' date boxes: an empty box takes the open end of the range when it is left.
void fillWhenLeftEmpty(ui::AEdit* box, const QString& openEnd);
// Reads the two boxes as a range (an empty box is the open end) and writes it back in its full
// form. A bad range is told to the user, the focus goes to the from-date and false is returned.
bool readDateRange(ui::AEdit* fromBox, ui::AEdit* toBox, QString& from, QString& to);
// The two dialogs' layout: `boxes` above "تاييد(F2)" and "لغو(Esc)", the keys in the captions
// bound; the cancel button rejects. Returns the confirm button.
QPushButton* layOutRangeDialog(QDialog* dialog, QLayout* boxes);
QString openFromDate(); // "1301/01/01"
QString openToDate();   // "8499/12/29"

} // namespace report::forms
