#pragma once

#include <QString>
#include <QVariant>

namespace ui {

// The records a grid shows, read one cell at a time as they are drawn or asked for. The query
// behind a grid implements it (agrid_query.h); tests may give plain rows.
class AGridRowSource {
public:
    virtual ~AGridRowSource() = default;
    virtual int recordCount() const = 0;
    // Positions on a record (0-based); false when there is no such record.
    virtual bool seek(int record) = 0;
    virtual bool hasField(const QString& name) const = 0;
    // A field of the current record (null when the field does not exist).
    virtual QVariant value(const QString& name) const = 0;
};

} // namespace ui
