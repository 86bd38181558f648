/*
 * A modal dialog that asks for a numeric prefix of up to six characters. The confirm button stores
 * the trimmed text and accepts, and the cancel button clears the stored text and rejects. ask
 * builds the dialog on the stack, runs it modally and returns whatever PreCode holds afterwards,
 * so a press of cancel yields an empty string.
 */
#include "master/forms/tfenterpreaccno.h"

#include "master/forms/form_keys.h"
#include "ui/aedit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace master::forms {

using namespace Qt::StringLiterals;

TFEnterPreAccNo::TFEnterPreAccNo(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FEnterPreAccNo"_s);
    setWindowTitle(u"اعلام پيش کد"_s);
    m_edit = new ui::AEdit(ui::AEdit::Style::Numeric, this);
    m_edit->setObjectName(u"PreCode"_s);
    m_edit->SetFarsi(0);
    m_edit->setMaxLength(6);
    auto* ok = new QPushButton(u"تاييد (F2)"_s, this);
    ok->setObjectName(u"BitBtn1"_s);
    // Not auto-default, so a focused button does not become the dialog's default and Enter in the
    // edit does not press it by itself.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(u"لغو (Esc)"_s, this);
    cancel->setObjectName(u"BitBtn2"_s);
    cancel->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"اعلام پيش کد: "_s, this));
    row->addWidget(m_edit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    // A fixed-size constraint makes the dialog take exactly its layout's size hint and keeps the
    // user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, [this] {
        // Surrounding blanks are dropped, so a prefix typed as " 12 " is returned as "12".
        m_preCode = m_edit->text().trimmed();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Cleared so that ask returns an empty string after cancel, which callers treat as "do
        // nothing".
        m_preCode.clear();
        reject();
    });
    BindFunctionKeys(this);
    m_edit->setFocus();
}

QString TFEnterPreAccNo::ask(QWidget* parent)
{
    TFEnterPreAccNo dialog(parent);
    // The exec result is not examined; the caller learns the outcome only from whether PreCode is
    // empty.
    dialog.exec();
    return dialog.PreCode();
}

} // namespace master::forms
