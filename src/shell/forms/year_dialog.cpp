/*
 * Asks for a fiscal year in one dialog with three modes. Each mode shows either a number box or a
 * drop-down with the save box. "تاييد" runs the input through acceptedYear and either stores the
 * year and accepts or shows the bad-year notice and stays open. "لغو" clears the result. Enter on
 * the save box moves the focus to OK instead of confirming.
 */
#include "shell/forms/year_dialog.h"

#include "ui/prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shell {

using namespace Qt::StringLiterals;

YearDialog::YearDialog(Mode mode, const QStringList& years, const QString& year, QWidget* parent)
    : QDialog(parent), m_mode(mode), m_yearBox(new QLineEdit(this)), m_yearList(new QComboBox(this)),
      m_saveBox(new QCheckBox(u"اين سال ذخيره شود"_s, this)), m_ok(new QPushButton(u"تاييد"_s, this)),
      m_cancel(new QPushButton(u"لغو"_s, this))
{
    setObjectName(u"TFEnterYear"_s);
    setWindowTitle(u"ورود سال مالي"_s);
    m_yearBox->setObjectName(u"Edit1"_s);
    m_yearBox->setMaxLength(4);
    // The validator only keeps the entry to digits; the 1381 to 1498 range is tested on
    // confirming.
    m_yearBox->setValidator(new QIntValidator(0, 9999, m_yearBox));
    // An empty year shows "0", which acceptedYear refuses, so confirming it brings the bad-year
    // notice.
    m_yearBox->setText(year.isEmpty() ? u"0"_s : year);
    m_yearBox->setReadOnly(mode == Mode::Oldest);
    m_yearList->addItems(years);
    const bool list = mode == Mode::List;
    m_yearBox->setVisible(!list);
    m_yearList->setVisible(list);
    m_saveBox->setVisible(list);
    // Filtered so Enter on the save box is caught in eventFilter.
    m_saveBox->installEventFilter(this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(u"سال مالي را وارد نماييد:"_s, this), 0, 0);
    grid->addWidget(m_yearBox, 0, 1);
    grid->addWidget(m_yearList, 1, 1);
    grid->addWidget(m_saveBox, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &YearDialog::confirm);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // Cleared so year() is empty after this button, whatever an earlier confirm stored.
        m_result.clear();
        reject();
    });
}

bool YearDialog::saveAsDefault() const
{
    // The box counts only in List mode; its state is ignored otherwise.
    return m_mode == Mode::List && m_saveBox->isChecked();
}

QString YearDialog::acceptedYear(bool boxShown, const QString& typed, const QString& chosen)
{
    if (boxShown) {
        bool number = false;
        // E.g. " 1402 " gives "1402"; "1380", "1499" or "abc" give an empty result.
        const int year = typed.trimmed().toInt(&number);
        return number && year >= 1381 && year <= 1498 ? QString::number(year) : QString();
    }
    // An empty drop-down entry trims to empty and is refused.
    return chosen.trimmed();
}

QString YearDialog::badYearMessage()
{
    return u"سال وارد شده صحيح نمي باشد"_s;
}

void YearDialog::confirm()
{
    // The number box counts as shown in every mode but List, so Typed and Oldest both go through
    // the range test.
    m_result = acceptedYear(m_mode != Mode::List, m_yearBox->text(), m_yearList->currentText());
    if (m_result.isEmpty()) {
        ui::Prompt::current().notice(badYearMessage());
        return;
    }
    accept();
}

bool YearDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_saveBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return or Enter is swallowed and only moves the focus, so the key does not confirm from
        // the save box.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_ok->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace shell
