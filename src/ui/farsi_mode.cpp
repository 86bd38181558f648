/*
 * Keeps one widget's layout direction and Farsi value in step. The value is clamped to 0..3. The
 * direction is reapplied whenever the widget gains focus, and the keyboard bit follows
 * input-language changes reported while it has focus. Changes made through setFarsi or an
 * input-language change emit farsiChanged.
 */
#include "ui/farsi_mode.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>
#include <QWidget>

namespace ui {

Qt::LayoutDirection FarsiDirection(int farsi)
{
    return FarsiRightToLeft(farsi) ? Qt::RightToLeft : Qt::LeftToRight;
}

FarsiKeeper::FarsiKeeper(QWidget* control, int farsi, bool textDirection)
    : QObject(control), m_control(control), m_farsi(farsi), m_textDirection(textDirection)
{
    control->installEventFilter(this);
    connect(QGuiApplication::inputMethod(), &QInputMethod::localeChanged, this,
            &FarsiKeeper::inputLocaleChanged);
    apply();
}

void FarsiKeeper::setFarsi(int farsi)
{
    // Out-of-range values are clamped: 7 becomes 3 and -1 becomes 0. An unchanged value neither
    // reapplies nor emits.
    farsi = qBound(0, farsi, 3);
    if (farsi == m_farsi)
        return;
    m_farsi = farsi;
    apply();
    emit farsiChanged(m_farsi);
}

void FarsiKeeper::setTextDirection(bool follows)
{
    m_textDirection = follows;
    apply();
}

void FarsiKeeper::apply()
{
    // When direction does not follow the value, the control is always left to right, whatever bit
    // 0 says.
    m_control->setLayoutDirection(m_textDirection ? FarsiDirection(m_farsi) : Qt::LeftToRight);
}

bool FarsiKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_control && event->type() == QEvent::FocusIn)
        apply();
    // The event is passed on, never consumed, so the control still handles its own focus-in.
    return QObject::eventFilter(watched, event);
}

void FarsiKeeper::inputLocaleChanged()
{
    if (!m_control->hasFocus())
        return;
    const QLocale::Language language = QGuiApplication::inputMethod()->locale().language();
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return; // the desktop does not tell: keep the setting
    const bool persian = language != QLocale::English;
    // Bit 0 is kept and only bit 1 follows the language. For example, value 1 with a non-English
    // input language becomes 3, and value 3 with English becomes 1. apply() is not needed, since
    // direction depends only on bit 0.
    const int farsi = (m_farsi & 1) | (persian ? 2 : 0);
    if (farsi != m_farsi) {
        m_farsi = farsi;
        emit farsiChanged(m_farsi);
    }
}

} // namespace ui
