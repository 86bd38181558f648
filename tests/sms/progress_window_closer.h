#pragma once

// For tests whose command opens the SMS progress window modally: closes it with its button once
// the delivery run has ended.
#include "support/modal_dialogs.h"

#include "sms/forms/delivery_progress_dialog.h"

#include <QPushButton>
#include <QTest>

namespace smstest {

inline std::shared_ptr<bool> closeProgressWhenDone()
{
    return testsupport::whenModal([](QWidget* w) {
        auto* dialog = testsupport::as<sms::forms::DeliveryProgressDialog>(w);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->hasFinished(), 10000);
        QTest::mouseClick(dialog->button(), Qt::LeftButton);
    });
}

} // namespace smstest
