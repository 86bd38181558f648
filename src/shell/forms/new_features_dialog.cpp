/*
 * Shows the change notes of one date in a read-only two-column grid and moves between the dates
 * held in m_dates. The constructor loads the date list once and then shows the newest date for the
 * working date. showDate refills the grid and writes the date into the box. step finds the current
 * position by looking that box's text up in m_dates, so the box is the only record of where the
 * dialog stands.
 */
#include "shell/forms/new_features_dialog.h"

#include "db/change_notes.h"
#include "ui/command_guard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace shell {

NewFeaturesDialog::NewFeaturesDialog(const db::Books& books, const QString& workingDate, QWidget* parent,
                                     ui::FormContext context)
    : ui::AForm(QStringLiteral("FRPAdditionalOptions"), parent, std::move(context)), m_books(books),
      m_date(new QLineEdit(this)), m_notes(new QTableWidget(0, 2, this)),
      m_previous(new QPushButton(QStringLiteral("قبلي (F3)"), this)),
      m_next(new QPushButton(QStringLiteral("بعدي (F4)"), this)),
      m_exit(new QPushButton(QStringLiteral("خروج (Esc)"), this))
{
    setWindowTitle(QStringLiteral("نمايش موارد اضافه شده به نرم افزار"));
    m_date->setObjectName(QStringLiteral("Tarikh"));
    m_date->setReadOnly(true);
    m_notes->setObjectName(QStringLiteral("grdChanges"));
    m_notes->setHorizontalHeaderLabels({QStringLiteral("رديف"), QStringLiteral("شرح")});
    m_notes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_notes->verticalHeader()->hide();
    m_notes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_previous->setObjectName(QStringLiteral("btnPrevious"));
    m_next->setObjectName(QStringLiteral("btnNext"));
    m_exit->setObjectName(QStringLiteral("btnExit"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("امکانات اضافه شده در تاريخ : "), this));
    top->addWidget(m_date);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addStretch();
    buttons->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_notes, 1);
    layout->addLayout(buttons);
    resize(620, 420);

    connect(m_previous, &QPushButton::clicked, this, [this] { step(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { step(1); });
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    ui::Guarded([&] {
        m_dates = db::changeNoteDates(m_books);
        showDate(db::newestChangeNoteDate(m_books, workingDate));
    });
}

void NewFeaturesDialog::showDate(const QString& date)
{
    m_date->setText(date);
    // Rows are cleared before the notes are read, so a date with no notes leaves an empty grid
    // with its date still shown in the box.
    m_notes->setRowCount(0);
    ui::Guarded([&] {
        for (const db::ChangeNote& note : db::changeNotesOf(m_books, date)) {
            const int row = m_notes->rowCount();
            m_notes->insertRow(row);
            m_notes->setItem(row, 0, new QTableWidgetItem(QString::number(note.id)));
            m_notes->setItem(row, 1, new QTableWidgetItem(note.text));
        }
    });
}

void NewFeaturesDialog::step(int by)
{
    // The position comes from the box's text: with dates [a, b, c] and b shown, at is 1 and
    // step(1) shows c.
    const int at = int(m_dates.indexOf(m_date->text()));
    // A shown date that is missing from the list gives at = -1 and always goes to the first date,
    // whatever the direction. A move past either end, such as step(1) at c giving 3, does nothing.
    const int to = at < 0 ? 0 : at + by;
    if (to >= 0 && to < m_dates.size())
        showDate(m_dates.at(to));
}

void NewFeaturesDialog::keyPressEvent(QKeyEvent* event)
{
    // F3, F4 and Esc click the matching buttons, so keys and clicks share one path.
    switch (event->key()) {
    case Qt::Key_F3:
        m_previous->click();
        return;
    case Qt::Key_F4:
        m_next->click();
        return;
    case Qt::Key_Escape:
        m_exit->click();
        return;
    default:
        ui::AForm::keyPressEvent(event);
    }
}

} // namespace shell
