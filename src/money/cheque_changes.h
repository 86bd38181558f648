#pragma once

#include "money/received_cheques.h"

#include <optional>

// What the cheque stores of both registers do when the screen hands them the cheque as it read
// it: inside the storing transaction, a cheque another workstation changed or deleted meanwhile
// is not written over (nor brought back).
namespace money {

// What became of a cheque since a screen read it.
enum class ChequeSince { Unchanged, Changed, Deleted };

// `stored` is the cheque as the books hold it now, `loaded` as the screen read it (nothing when
// it read none: then there is nothing to compare). Cheques compare by what is stored of them
// (ChequeSignature), not by the account names shown beside them, which may be renamed meanwhile.
template <class Cheque>
ChequeSince ChequeChangeSince(const std::optional<Cheque>& stored, const std::optional<Cheque>& loaded)
{
    if (!loaded)
        return ChequeSince::Unchanged;
    if (!stored)
        return ChequeSince::Deleted;
    return ChequeSignature(*stored) == ChequeSignature(*loaded) ? ChequeSince::Unchanged
                                                                : ChequeSince::Changed;
}

// "اين چک پس از باز شدن در اين صفحه، در ايستگاه ديگري تغيير کرده است (حذف شده است) و …"
QString ChequeChangedElsewhereQuestion(ChequeSince since, bool deleting = false);

// Inside the store of `typed` (checked, its row number given): the result to return instead of
// writing, when the cheque is no longer as `loaded` shows it. A cheque typed as it was read has
// nothing to add to what the other workstation did: it writes nothing and counts as stored (with
// no message); any other is refused with the question.
template <class Cheque>
std::optional<ChequeSaveResult> StoreStopsSince(const Cheque& typed, const std::optional<Cheque>& stored,
                                                const std::optional<Cheque>& loaded)
{
    const ChequeSince since = ChequeChangeSince(stored, loaded);
    if (since == ChequeSince::Unchanged)
        return std::nullopt;
    if (ChequeSignature(typed) == ChequeSignature(*loaded))
        return ChequeSaveResult{ChequeSaveResult::Outcome::Saved, {}, stored ? typed.radif : 0, {}};
    ChequeSaveResult refused{ChequeSaveResult::Outcome::Refused,
                             master::UserMessage::notice(ChequeChangedElsewhereQuestion(since)),
                             0,
                             {}};
    refused.changedElsewhere = true;
    return refused;
}

} // namespace money
