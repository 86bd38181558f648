#pragma once

#include "foundation/date_text.h"

#include <QList>
#include <QString>

#include <functional>

class QDialog;
class QFormLayout;
class QPushButton;

namespace ui {
class AEdit;
}

namespace accounting::forms {

// The from/to date boxes of the report dialogs: a box left empty takes the open bound
// ("1301/01/01", "8499/12/29": the last day the calendar has in that year) when the focus
// leaves it.
struct DateRangeFields {
    ui::AEdit* from = nullptr;
    ui::AEdit* to = nullptr;

    // Adds both boxes to `form` ("از تاريخ :", "تا تاريخ :"), showing the dates of `params`.
    void add(QDialog* dialog, QFormLayout* form, const foundation::ReportParams& params);
    // Both dates in full ("1403/5/1" → "1403/05/01", empty → open bound); false, with the date
    // message shown and the focus on the box, when one is no date.
    bool read(QString& fromDate, QString& toDate);
};

// Lays a report dialog out: its fields, then a row of `extra` buttons, the confirm button
// ("BtnOk", calling `confirm`) and the cancel button ("BtnCancel", rejecting); binds the function
// keys of their captions.
void finishDialog(QDialog* dialog, QFormLayout* form, const QString& okCaption, const QString& cancelCaption,
                  const std::function<void()>& confirm, const QList<QPushButton*>& extra = {});

} // namespace accounting::forms
