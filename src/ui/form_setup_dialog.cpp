/*
 * A modal page-settings editor. It opens with a PageSettings value, lets the user pick a colour or
 * a background picture, and hands the choice back through settings(). Accepting is done by Save or
 * F2, and rejecting by the exit button or Escape.
 */
#include "ui/form_setup_dialog.h"

#include "ui/button_icons.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ui {

using namespace Qt::StringLiterals;

FormSetupDialog::FormSetupDialog(const PageSettings& settings, QWidget* parent)
    : QDialog(parent), m_colourChoice(new QRadioButton(u"رنگي"_s, this)),
      m_pictureChoice(new QRadioButton(u"گرافيكي"_s, this)), m_swatch(new QPushButton(this)),
      m_picture(new QLineEdit(this)), m_save(new QPushButton(u"ذخيره (F2)"_s, this))
{
    setObjectName(u"FormSetupF"_s);
    setWindowTitle(u"تنظيمات صفحه"_s);
    // The dialog is laid out right to left, but the file path box is switched back to left to
    // right.
    setLayoutDirection(Qt::RightToLeft);

    auto* browse = new QPushButton(u"..."_s, this);
    auto* close = new QPushButton(u"خروج (Esc)"_s, this);
    m_swatch->setFixedSize(60, 24);
    m_picture->setLayoutDirection(Qt::LeftToRight);

    auto* grid = new QGridLayout;
    grid->addWidget(m_colourChoice, 0, 0);
    grid->addWidget(m_swatch, 0, 1, Qt::AlignLeading);
    grid->addWidget(m_pictureChoice, 1, 0);
    grid->addWidget(new QLabel(u"تصوير پس زمينه:"_s, this), 2, 0);
    auto* file = new QHBoxLayout;
    file->addWidget(m_picture, 1);
    file->addWidget(browse);
    grid->addLayout(file, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_swatch, &QPushButton::clicked, this, &FormSetupDialog::chooseColour);
    connect(browse, &QPushButton::clicked, this, &FormSetupDialog::choosePicture);
    connect(m_save, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    (settings.isBkColor ? m_colourChoice : m_pictureChoice)->setChecked(true);
    setColour(settings.bkColor);
    m_picture->setText(settings.Bkgnd);
    SetButtonIcons(this);
}

PageSettings FormSetupDialog::settings() const
{
    PageSettings s;
    s.isBkColor = m_colourChoice->isChecked();
    s.bkColor = m_colour;
    // The path is trimmed, so a path of blanks only comes back empty.
    s.Bkgnd = m_picture->text().trimmed();
    return s;
}

void FormSetupDialog::setColour(const QColor& colour)
{
    m_colour = colour;
    // The swatch shows the colour through a style sheet. The colour itself is kept in m_colour for
    // settings().
    m_swatch->setStyleSheet(u"background-color: %1; border: 1px solid black;"_s.arg(colour.name()));
}

void FormSetupDialog::setPicture(const QString& file)
{
    m_picture->setText(file);
    // Choosing a picture also selects the picture option. Likewise, choosing a colour selects the
    // colour option.
    m_pictureChoice->setChecked(true);
}

void FormSetupDialog::chooseColour()
{
    const QColor chosen = QColorDialog::getColor(m_colour, this);
    // A cancelled colour dialog returns an invalid colour, which leaves both the colour and the
    // selected option unchanged.
    if (chosen.isValid()) {
        setColour(chosen);
        m_colourChoice->setChecked(true);
    }
}

void FormSetupDialog::choosePicture()
{
    const QString file = QFileDialog::getOpenFileName(this, u"تصوير پس زمينه:"_s, m_picture->text(),
                                                      u"*.bmp *.jpg *.jpeg *.png"_s);
    if (!file.isEmpty())
        setPicture(file);
}

void FormSetupDialog::keyPressEvent(QKeyEvent* event)
{
    // F2 accepts just like the Save button, whichever control has the focus.
    if (event->key() == Qt::Key_F2) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event); // Escape rejects
}

} // namespace ui
