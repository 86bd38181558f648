#pragma once

#include "session/layout_store.h"
#include "ui/form_context.h"

#include <QString>

namespace ui {

class AGridModel;

// The grids' stored layouts per user, turned into a grid's look and columns: colours, fonts and
// search settings (pb_t_nn$GridForms), column order, widths, titles, Farsi modes, alignment,
// hidden flags and colours (pb_t_nn$GridShapes, one row per column); session::LayoutStore reads
// and writes them. A grid's key is its form's name + "_" + its tag. Also fills the lists of
// columns that name a table.
class GridLayoutStore {
public:
    explicit GridLayoutStore(FormContext context);

    bool isOpen() const { return m_context.isOpen(); }
    const FormContext& context() const { return m_context; }

    // Replaces the stored layout of the grid for the user.
    void save(const QString& key, const AGridModel& model) const;
    // Deletes it: the design layout returns when the form is opened again.
    void remove(const QString& key) const;
    // Applies the stored layout, if any: stored columns (matched by name) come first in their
    // stored order, the others keep their design order after them.
    void load(const QString& key, AGridModel& model) const;
    // The Items of every column with tblName: a blank item, then the distinct values of fldName.
    void fillLists(AGridModel& model) const;

private:
    session::LayoutStore store() const;

    FormContext m_context;
};

} // namespace ui
