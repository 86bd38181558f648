#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace session {
class ProgramState;
}

namespace shell {

// The working-date dialog "تائيد تاريخ پيش فرض برنامه": the date the program treats as today,
// confirmed at start-up and changed later from the menu.
class WorkingDateDialog : public QDialog {
    Q_OBJECT
public:
    explicit WorkingDateDialog(session::ProgramState& state, QWidget* parent = nullptr);

    QLineEdit* dateBox() const { return m_date; }
    QLabel* longDateLabel() const { return m_longDate; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    static QString badDateText(); // "تاريخ وارد شده صحيح نمي باشد"

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void dateChanged();
    void confirm();

    session::ProgramState& m_state;
    QLineEdit* m_date;
    QLabel* m_longDate;
    QLabel* m_clock;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_validPresent = false;
};

} // namespace shell
