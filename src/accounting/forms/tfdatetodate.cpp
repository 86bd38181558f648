#include "accounting/forms/tfdatetodate.h"

#include "master/forms/form_keys.h"
#include "ui/aedit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounting::forms {

using namespace Qt::StringLiterals;

TFDateToDate::TFDateToDate(const foundation::ReportParams& params, QWidget* parent)
    : QDialog(parent), m_params(params)
{
    setObjectName(u"FDateToDate"_s);
    setWindowTitle(u"تعين تاريخ"_s);
    auto* form = new QFormLayout;
    m_dates.add(this, form, params);
    auto* ok = dialogButton(this, u"BtnOk"_s, u"تاييد (F2)"_s);
    auto* cancel = dialogButton(this, u"BtnCancel"_s, u"لغو (Esc)"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TFDateToDate::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    master::forms::BindFunctionKeys(this);
    m_dates.from->setFocus();
}

void TFDateToDate::confirm()
{
    if (m_dates.read(m_params.fromDate, m_params.toDate))
        accept();
}

bool TFDateToDate::ask(foundation::ReportParams& params, QWidget* parent)
{
    TFDateToDate dialog(params, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    params = dialog.params();
    return true;
}

} // namespace accounting::forms
