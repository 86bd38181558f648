/*
 * Builds the question shown when another workstation changed a record after this screen read it;
 * `deleting` chooses the ending that says the delete, rather than the store, did not happen.
 */
#include "master/changed_elsewhere.h"

namespace master {

using namespace Qt::StringLiterals;

QString ChangedElsewhereQuestion(const QString& subject, const QString& change, const QString& readAgain,
                                 bool deleting)
{
    return subject + u" پس از باز شدن در اين صفحه، در ايستگاه ديگري "_s + change + u" و "_s +
           (deleting ? u"حذف نشد."_s : u"اطلاعات اين صفحه ذخيره نشد."_s) + u"\nآيا "_s + readAgain +
           u" دوباره خوانده شود؟ (آنچه در اين صفحه وارد کرده ايد پاک مي شود)"_s;
}

} // namespace master
