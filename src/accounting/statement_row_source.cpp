/*
 * Presents a list of statement screen rows as a `db::RowSource` for the report engine. It offers a
 * cursor moved by `seek`, field lookup by case-insensitive name or by position, and totals of the
 * numeric fields. Names map to a private `Field` enum, and its declaration order is the position
 * that `fieldPosition` returns and `valueAt` accepts, so reordering it changes positions.
 * `valueOf` converts one row's field to a `QVariant`, and `sums` reuses it over every row.
 */
#include "accounting/statement_row_source.h"

#include <QHash>

#include <optional>

namespace accounting {

using namespace Qt::StringLiterals;

namespace {

// Declaration order gives positions 0 to 15; `valueAt` treats `Year` as the last valid one.
enum class Field {
    Ind,
    LadingNo,
    Tarikh,
    Sharh,
    Quantity,
    Weight,
    Fi,
    Bed,
    Bes,
    Mandeh,
    Type,
    Radif,
    SanadType,
    Shakhes,
    RowInForm,
    Year
};

struct FieldName {
    QString name;
    Field field;
};

const QList<FieldName>& fieldList()
{
    static const QList<FieldName> fields{{u"Ind"_s, Field::Ind},
                                         {u"LadingNo"_s, Field::LadingNo},
                                         {u"Tarikh"_s, Field::Tarikh},
                                         {u"Sharh"_s, Field::Sharh},
                                         {u"Quantity"_s, Field::Quantity},
                                         {u"Weight"_s, Field::Weight},
                                         {u"Fi"_s, Field::Fi},
                                         {u"Bed"_s, Field::Bed},
                                         {u"Bes"_s, Field::Bes},
                                         {u"Mandeh"_s, Field::Mandeh},
                                         {u"Type"_s, Field::Type},
                                         {u"Radif"_s, Field::Radif},
                                         {u"SanadType"_s, Field::SanadType},
                                         {u"Shakhes"_s, Field::Shakhes},
                                         {u"RowInForm"_s, Field::RowInForm},
                                         {u"Year"_s, Field::Year}};
    return fields;
}

// Field names are matched without regard to case, as the grid's column names are.
std::optional<Field> fieldOf(const QString& name)
{
    // Built once, on first use, from `fieldList` with lower-cased keys.
    static const QHash<QString, Field> byName = [] {
        QHash<QString, Field> h;
        for (const FieldName& f : fieldList())
            h.insert(f.name.toLower(), f.field);
        return h;
    }();
    const auto found = byName.constFind(name.toLower());
    if (found == byName.constEnd())
        return std::nullopt;
    return found.value();
}

// Only these fields are summed; text fields such as `Ind`, `LadingNo` and `Tarikh` are skipped
// even when asked for.
bool isNumber(Field field)
{
    switch (field) {
    case Field::Quantity:
    case Field::Weight:
    case Field::Fi:
    case Field::Bed:
    case Field::Bes:
    case Field::Mandeh:
    case Field::Radif:
    case Field::RowInForm:
    case Field::Year:
        return true;
    default:
        return false;
    }
}

QVariant valueOf(const StatementRow& r, Field field)
{
    switch (field) {
    case Field::Ind:
        return r.ind;
    case Field::LadingNo:
        return r.ladingNo == 0 ? QString() : QString::number(r.ladingNo); // no waybill: empty
    case Field::Tarikh:
        return r.tarikh;
    case Field::Sharh:
        return r.sharh;
    case Field::Quantity:
        return r.quantity;
    case Field::Weight:
        return r.weight;
    case Field::Fi:
        return r.fi;
    case Field::Bed:
        return r.bed;
    case Field::Bes:
        return r.bes;
    case Field::Mandeh:
        // `Mandeh` and `Type` use the row's shown values, so reports match the screen.
        return r.shownMandeh();
    case Field::Type:
        return r.label();
    case Field::Radif:
        return qint64(r.idCol);
    case Field::SanadType:
        return r.sanadType;
    case Field::Shakhes:
        return r.shakhes;
    case Field::RowInForm:
        return qint64(r.rowInForm);
    case Field::Year:
        return qint64(r.year);
    }
    return {};
}

} // namespace

StatementRowSource::StatementRowSource(QList<StatementRow> rows) : m_rows(std::move(rows)) {}

bool StatementRowSource::seek(int record)
{
    // An out-of-range record leaves the cursor where it was.
    if (record < 0 || record >= m_rows.size())
        return false;
    m_current = record;
    return true;
}

bool StatementRowSource::hasField(const QString& name) const
{
    return fieldOf(name).has_value();
}

QVariant StatementRowSource::value(const QString& name) const
{
    const std::optional<Field> field = fieldOf(name);
    // An unknown name, or a cursor past the last row (as with an empty list), gives an empty
    // `QVariant`.
    if (!field || m_current >= m_rows.size())
        return {};
    return valueOf(m_rows.at(m_current), *field);
}

int StatementRowSource::fieldPosition(const QString& name) const
{
    const std::optional<Field> field = fieldOf(name);
    return field ? int(*field) : -1;
}

QVariant StatementRowSource::valueAt(int position) const
{
    if (position < 0 || position > int(Field::Year) || m_current >= m_rows.size())
        return {};
    return valueOf(m_rows.at(m_current), Field(position));
}

std::optional<db::RowSource::Sums> StatementRowSource::sums(const QStringList& fields) const
{
    // `count` is every row, whatever the cursor. Unknown or non-numeric names get no entry, not a
    // zero. Keys are lower-cased, so "Bed" is stored as "bed". This never returns an empty
    // optional.
    Sums result;
    result.count = int(m_rows.size());
    for (const QString& name : fields) {
        const std::optional<Field> field = fieldOf(name);
        if (!field || !isNumber(*field))
            continue;
        double sum = 0;
        for (const StatementRow& row : m_rows)
            sum += valueOf(row, *field).toDouble();
        result.byField.insert(name.toLower(), sum);
    }
    return result;
}

} // namespace accounting
