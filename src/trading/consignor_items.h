#pragma once

#include "master/items.h"

#include <QString>

namespace db {
class Books;
}

namespace trading {

// The item list restricted to the goods the consignor `accNo` ever brought on a waybill of the year.
master::ItemListFilter consignorItems(const db::Books& books, const QString& accNo);

} // namespace trading
