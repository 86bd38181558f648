#pragma once

#include <QString>

namespace master {

// The refusal of a store (or a delete) over what another workstation changed since this screen
// read it, asking whether to read it again: "<subject> پس از باز شدن در اين صفحه، در ايستگاه
// ديگري <change> و اطلاعات اين صفحه ذخيره نشد. آيا <readAgain> دوباره خوانده شود؟ …".
// `change` says what the other did ("تغيير کرده است").
QString ChangedElsewhereQuestion(const QString& subject, const QString& change, const QString& readAgain,
                                 bool deleting);

} // namespace master
