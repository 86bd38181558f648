#pragma once

#include "db/books.h"

namespace ui {

// What the toolkit needs to keep a user's layouts and to browse records: the open company books
// and the operator number of the logged-on user. Without open books, forms and grids keep their
// design layout and store nothing.
struct FormContext {
    db::Books books;
    int operatorNo = 0;

    bool isOpen() const { return books.isOpen(); }
};

} // namespace ui
