#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace shell {

class FiscalYearAlarm;

// The fiscal-year alarm "هشدار سال مالی": the calendar has passed the newest fiscal year.
// Closing it with "نمایش" unticked silences it until the calendar year changes.
class FiscalYearAlarmDialog : public QDialog {
    Q_OBJECT
public:
    FiscalYearAlarmDialog(FiscalYearAlarm& alarm, const QString& workingDateYear, QWidget* parent = nullptr);

    QCheckBox* showAgainBox() const { return m_show; }
    QPushButton* exitButton() const { return m_exit; }

protected:
    void done(int result) override;

private:
    FiscalYearAlarm& m_alarm;
    QCheckBox* m_show;
    QPushButton* m_exit;
};

} // namespace shell
