#include "accounting/forms/reconciliation_screen.h"

#include "ui/screen_parts.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace accounting::forms {

using namespace Qt::StringLiterals;

ReconciliationScreen::ReconciliationScreen(const db::Books& books, QWidget* parent)
    : QDialog(parent), m_result(reconcile(books))
{
    setObjectName(u"TFMoghayarat"_s);
    setWindowTitle(u"استخراج مغايرت حساب"_s);
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setLayoutDirection(Qt::RightToLeft);
    // A check that could not run says so after what the others found.
    m_text->setPlainText((m_result.lines + m_result.failures).join(u'\n'));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    ui::BindFunctionKeys(this);
    resize(760, 480);
}

} // namespace accounting::forms
