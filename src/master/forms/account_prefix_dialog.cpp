/*
 * A one-field numeric dialog of at most six characters. OK stores the trimmed text and Cancel
 * clears it, so ask returns an empty prefix for every way out except OK.
 */
#include "master/forms/account_prefix_dialog.h"

#include "ui/aedit.h"
#include "ui/screen_parts.h"

#include <QPushButton>

namespace master::forms {

using namespace Qt::StringLiterals;

AccountPrefixDialog::AccountPrefixDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FEnterPreAccNo"_s);
    setWindowTitle(u"اعلام پيش کد"_s);
    m_edit = new ui::AEdit(ui::AEdit::Style::Numeric, this);
    m_edit->setObjectName(u"PreCode"_s);
    m_edit->SetFarsi(0);
    m_edit->setMaxLength(6);
    const ui::OkCancel buttons = ui::LayOutOneBox(this, u"اعلام پيش کد: "_s, m_edit);
    connect(buttons.ok, &QPushButton::clicked, this, [this] {
        m_preCode = m_edit->text().trimmed();
        accept();
    });
    connect(buttons.cancel, &QPushButton::clicked, this, [this] {
        m_preCode.clear();
        reject();
    });
    ui::BindFunctionKeys(this);
}

QString AccountPrefixDialog::ask(QWidget* parent)
{
    AccountPrefixDialog dialog(parent);
    dialog.exec();
    // Read after exec returns; the dialog lives only for this call.
    return dialog.PreCode();
}

} // namespace master::forms
