#pragma once

#include "db/books.h"
#include "ui/aform.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace shell {

// The new-features list "نمايش موارد اضافه شده به نرم افزار": the change notes the program brought
// to this company, one date at a time, the newest first; previous and next step through the dates.
class NewFeaturesDialog : public ui::AForm {
    Q_OBJECT
public:
    NewFeaturesDialog(const db::Books& books, const QString& workingDate, QWidget* parent = nullptr,
                      ui::FormContext context = {});

    QLineEdit* dateBox() const { return m_date; }
    QTableWidget* notesGrid() const { return m_notes; }
    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }

    void showDate(const QString& date);
    void step(int by); // -1 previous date, +1 next date

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    db::Books m_books;
    QStringList m_dates;
    QLineEdit* m_date;
    QTableWidget* m_notes;
    QPushButton* m_previous;
    QPushButton* m_next;
    QPushButton* m_exit;
};

} // namespace shell
