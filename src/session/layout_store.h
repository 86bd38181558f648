#pragma once

#include "db/books.h"
#include "db/field_buffer.h"
#include "db/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace session {

// A form's page settings for one user, as `pb_t_nn$FormConfig` keeps them.
struct StoredPageSettings {
    bool isBkColor = true;
    std::optional<int> bkColor; // colour as stored (blue-green-red), none when not stored
    QString Bkgnd;              // picture file
};

// A grid's stored layout for one user: its look (`pb_t_nn$GridForms`, one row) and its columns
// (`pb_t_nn$GridShapes`, one row per column in column order), as plain rows.
struct StoredGridLayout {
    std::optional<db::Record> look;
    QList<db::Record> columns;
};

// What the screens remember per user: page settings of the forms and layouts of the grids. Keys
// are the form's object name, and for a grid the form's name + "_" + its tag. Without open books
// nothing is read and nothing stored.
class LayoutStore {
public:
    LayoutStore(db::Books books, int operatorNo);

    bool isOpen() const { return m_books.isOpen(); }

    std::optional<StoredPageSettings> pageSettings(const QString& formName) const;
    void savePageSettings(const QString& formName, const StoredPageSettings& settings) const;

    StoredGridLayout gridLayout(const QString& key) const;
    // Replaces the grid's layout: `look` and every `columns` row get the key and the operator.
    void saveGridLayout(const QString& key, db::FieldBuffer look,
                        const QList<db::FieldBuffer>& columns) const;
    // Deletes it: the design layout returns when the form is opened again.
    void removeGridLayout(const QString& key) const;

private:
    db::Books m_books;
    int m_operatorNo;
};

// Deletes every stored grid layout and page setting of every user and form (one transaction).
void ResetAllLayouts(const db::Books& books);

} // namespace session
