#pragma once

#include "shell/status_bar_texts.h"

#include "db/books.h"

namespace shell {

// The status bar's figures read from the year's books: due cheques and the balances of the
// cash box (100001) and the safe (100002).
StatusFigures ReadStatusFigures(const db::Books& db, const QString& yearSuffix, const QString& workingDate);

} // namespace shell
