#pragma once

#include "master/reminders.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {
class AEdit;
class AGrid;
} // namespace ui

namespace master::forms {

// "ثبت يادآوري ها": the reminders of one day, each with its state "انجام نشده"/"انجام شده".
// Opens on the working date. "قبلي(F3)"/"بعدي(F4)" go to the nearest day with reminders,
// "ذخيره(F2)" rewrites the day from the grid, "حذف سطر(F5)" drops a line from the grid (stored
// with the next save), "حذف (F8)" deletes the whole day; closing asks whether to save first.
class ReminderDialog final : public QDialog {
    Q_OBJECT
public:
    ReminderDialog(const db::Books& books, const QString& workingDate, QWidget* parent = nullptr);

    ui::AEdit* dateEdit() const { return m_date; }
    QLabel* dateWords() const { return m_dateWords; }
    ui::AGrid* grid() const { return m_grid; }
    QString date() const { return m_loadedDate; }

    void showDate(const QString& date);
    // The grid's lines in order (blank ones included).
    QList<Reminder> gridLines() const;

    void save(); // "ذخيره(F2)"; throws db::Error when refused
    void goPrevious();
    void goNext();
    void deleteRow();
    void deleteDay();

    void reject() override; // the closing question

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void loadDate(const QString& date);
    void focusFirstEmptyRow();
    bool storeGrid(); // saves with the messages; false when refused

    Reminders m_reminders;
    QString m_loadedDate;
    ui::AEdit* m_date = nullptr;
    QLabel* m_dateWords = nullptr;
    ui::AGrid* m_grid = nullptr;
};

} // namespace master::forms
