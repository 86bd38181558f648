#pragma once

#include <QColor>

// The colours that tell a debt from a credit on the trade screens, chosen so that a tired eye reads
// them: every text colour stands at least 4.5:1 against the background it is drawn on.
namespace trading::BalanceColours {

// The balance line under the sales grid: a navy strip on which the party who owes reads in yellow,
// the party who is owed in light red, a line without a balance (cheques only) in white.
QColor strip();
QColor owes();
QColor owed();
QColor plain();

// Red for a loss, a negative net or a surplus on the scale, drawn on the screens' own light grey
// (the dialogs' #EFEFEF and the forms' #BEBEBE alike).
QColor loss();

// The contrast ratio of two colours, (L1 + 0.05) / (L2 + 0.05) of their relative luminances (the
// lighter first): 1 for equal colours, 21 for black on white.
double contrastRatio(const QColor& a, const QColor& b);

} // namespace trading::BalanceColours
