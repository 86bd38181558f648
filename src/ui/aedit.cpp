#include "ui/aedit.h"

#include "foundation/date_text.h"
#include "foundation/number_parse.h"
#include "foundation/typed_text.h"
#include "ui/farsi_mode.h"
#include "ui/focus_chain.h"
#include "ui/prompt.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace ui {

namespace {

bool acceptedInNumber(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
           c == QLatin1Char('+') || c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char(',');
}

} // namespace

AEdit::AEdit(QWidget* parent) : AEdit(Style::Normal, parent) {}

AEdit::AEdit(Style style, QWidget* parent)
    : QLineEdit(parent), m_style(style), m_farsi(new FarsiKeeper(this, 3, true))
{
    connect(this, &QLineEdit::textEdited, this, &AEdit::typed);
    applyStyle();
}

void AEdit::setEditStyle(Style style)
{
    m_style = style;
    applyStyle();
}

void AEdit::applyStyle()
{
    // Numbers, dates and times read left to right and stand at the right edge; free text
    // follows the Farsi setting.
    const bool freeText = m_style == Style::Normal;
    m_farsi->setTextDirection(freeText);
    if (freeText)
        setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    else
        setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
}

int AEdit::Farsi() const
{
    return m_farsi->farsi();
}

void AEdit::SetFarsi(int farsi)
{
    m_farsi->setFarsi(farsi);
}

qint64 AEdit::readIntVal() const
{
    return edit_text::ReadIntVal(text());
}

double AEdit::readRealVal() const
{
    return edit_text::ReadRealVal(text(), m_style);
}

void AEdit::writeIntVal(qint64 value)
{
    if (IsNumericStyle(m_style))
        setText(edit_text::WriteIntText(value, m_style));
}

void AEdit::writeRealVal(double value)
{
    setText(edit_text::WriteRealText(value, m_decimal, m_style));
}

bool AEdit::IsDate()
{
    QString t = text().trimmed();
    if (t.isEmpty())
        return true;
    if (!foundation::IsDate(t))
        return false;
    if (t != text())
        setText(t);
    return true;
}

bool AEdit::IsNumeric()
{
    const QString t = edit_text::LatinDigits(text());
    if (!edit_text::IsNumericText(t))
        return false;
    const QString written =
        m_style == Style::CommaNumeric ? edit_text::RegroupKeepingCaret(t, int(t.size())).text : t;
    if (written != text())
        setText(written);
    return true;
}

bool AEdit::IsTime()
{
    QString t = text().trimmed();
    if (!edit_text::NormalizeTime(t))
        return false;
    if (t != text())
        setText(t);
    return true;
}

bool AEdit::Validate()
{
    switch (m_style) {
    case Style::Normal:
        return true;
    case Style::Numeric:
    case Style::CommaNumeric:
        if (text().isEmpty() || IsNumeric())
            return true;
        Prompt::current().error(foundation::NumberCheckMessage(foundation::ParseNumber(text()).check),
                                foundation::NumberCheckCaption());
        return false;
    case Style::Date:
        if (IsDate())
            return true;
        Prompt::current().error(foundation::DateEntryMessage(), foundation::DateEntryCaption());
        return false;
    case Style::Time:
        if (IsTime())
            return true;
        Prompt::current().error(TimeMessage(), TimeCaption());
        return false;
    }
    return true;
}

void AEdit::setText2(const QString& text)
{
    setText(text);
    typed(text);
}

void AEdit::typed(const QString& typedText)
{
    if (m_retyping)
        return;
    if (!IsNumericStyle(m_style)) {
        // A paste may carry line breaks, tabs or NULs: the box keeps only the text.
        const QString clean = foundation::CleanTypedText(typedText);
        if (clean != typedText) {
            const int caret = qMax(0, cursorPosition() - int(typedText.size() - clean.size()));
            writeTyped(clean, qMin(caret, int(clean.size())));
        }
        return;
    }
    QString t = edit_text::LatinDigits(typedText);
    int caret = cursorPosition();
    const QString fast = edit_text::FastEntry(t);
    if (fast != t) {
        t = fast;
        caret = int(t.size()); // fast entry leaves the caret at the end
    }
    if (m_style == Style::CommaNumeric) {
        const auto regrouped = edit_text::RegroupKeepingCaret(t, caret);
        t = regrouped.text;
        caret = regrouped.caret;
    }
    // A fast entry longer than the box allows is left as typed (the exit check refuses it) rather
    // than cut short into another number.
    if (t == text() || t.size() > maxLength())
        return;
    writeTyped(t, caret);
}

void AEdit::writeTyped(const QString& text, int caret)
{
    setText(text);
    setCursorPosition(caret);
    m_retyping = true; // the text written here is not typed again
    emit textEdited(text);
    m_retyping = false;
}

bool AEdit::event(QEvent* e)
{
    if (HandlePressTab(OnPressTab, e))
        return true;
    return QLineEdit::event(e);
}

void AEdit::keyPressEvent(QKeyEvent* e)
{
    if (m_movesFocus) {
        if (HandleMoveKeys(this, e, m_upOrder, m_downOrder))
            return;
        if (e->key() == Qt::Key_Home && e->modifiers() == Qt::NoModifier) {
            FocusPrevious(this); // Home in an edit goes back a control, like Shift+Tab
            e->accept();
            return;
        }
    }
    if (IsNumericStyle(m_style) && !e->text().isEmpty() && e->text().at(0).isPrint()) {
        const QString t = edit_text::LatinDigits(e->text());
        for (QChar c : t) {
            if (!acceptedInNumber(c)) {
                e->accept(); // letters never get into a number
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(e);
}

void AEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    const Qt::FocusReason reason = e->reason();
    if (!m_checkOnExit || m_checking || reason == Qt::ActiveWindowFocusReason ||
        reason == Qt::PopupFocusReason)
        return;
    // The message of a refused value runs an event loop in which the box's owner may free this box.
    const QPointer<AEdit> alive = this;
    m_checking = true;
    const bool ok = Validate();
    if (!alive)
        return;
    m_checking = false;
    m_exitRefused = !ok;
    if (!ok) // the focus stays until the value is right
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && isEnabled())
                setFocus(Qt::OtherFocusReason);
        });
}

QString AEdit::TimeMessage()
{
    return QStringLiteral("فيلد زمان بايد بصورت 12:30 يا 1230 باشد.");
}

QString AEdit::TimeCaption()
{
    return QStringLiteral("اشكال در زمان");
}

} // namespace ui
