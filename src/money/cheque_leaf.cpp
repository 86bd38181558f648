/*
 * Stores, lists and prints cheque-leaf layouts, each a leaf rectangle plus five text boxes placed
 * relative to it. A layout's name and lock flag are kept in FormatCheck, and each rectangle is a
 * DetailCheck row named by its element. ChequeLeafTexts builds the five texts from a date, an
 * amount and a payee. paintChequeLeaf scales each box by dotsPerMm and draws its text when the
 * text is not empty. writeChequeLeafPdf draws on a margin-free A4 portrait page at 600 dots per
 * inch, so layout units are millimetres there.
 */
#include "money/cheque_leaf.h"

#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/date_text.h"
#include "foundation/jalali_calendar.h"
#include "foundation/number_text.h"
#include "foundation/persian_number.h"
#include "report/report_font.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace money {

using namespace Qt::StringLiterals;

namespace {

// The DetailCheck name of the leaf rectangle; the boxes use the AEdit names from elementName.
const QString LeafElement = u"Panel1"_s;

// The LeafBox value is used directly as the index into both boxes and text, so both arrays follow
// the enum's order.
int boxIndex(LeafBox box)
{
    return int(box);
}

} // namespace

ChequeLayout ChequeLayout::standard()
{
    ChequeLayout l;
    // These defaults survive in a loaded layout for any element that has no DetailCheck row.
    l.leaf = QRectF(15, 15, 180, 80);
    l.boxes = {QRectF(10, 8, 35, 7), QRectF(50, 8, 120, 7), QRectF(10, 30, 160, 8), QRectF(10, 48, 50, 8),
               QRectF(70, 48, 100, 8)};
    return l;
}

QString ChequeLayout::elementName(LeafBox box)
{
    // Names count from 1, so the box at index 0 is stored as AEdit1.
    return u"AEdit"_s + QString::number(boxIndex(box) + 1);
}

QString ChequeLayout::placeholder(LeafBox box)
{
    switch (box) {
    case LeafBox::DateDigits:
        return u"تاريخ به عدد"_s;
    case LeafBox::DateWords:
        return u"تاريخ به حروف"_s;
    case LeafBox::AmountWords:
        return u"مبلغ به حروف"_s;
    case LeafBox::AmountDigits:
        return u"مبلغ به عدد"_s;
    case LeafBox::Payee:
        return u"در وجه"_s;
    }
    return {};
}

ChequeLayouts::ChequeLayouts(db::Books books) : m_books(std::move(books)) {}

QList<QPair<qint64, QString>> ChequeLayouts::names() const
{
    db::AQuery q(m_books);
    q.prepare(u"select CheckID, CheckOnvan from "_s + db::tables::FormatCheck + u" order by CheckOnvan"_s);
    QList<QPair<qint64, QString>> list;
    for (q.open(); !q.Eof(); q.Next())
        list.append({q.AsInteger(u"CheckID"_s), q.AsString(u"CheckOnvan"_s)});
    return list;
}

std::optional<ChequeLayout> ChequeLayouts::load(qint64 id) const
{
    db::AQuery head(m_books);
    head.prepare(u"select CheckOnvan, Status from "_s + db::tables::FormatCheck + u" where CheckID = ?"_s);
    head.addBind(id);
    head.open();
    if (head.Eof())
        return std::nullopt;
    // Starting from the standard layout means missing detail rows keep their defaults, and rows
    // with a Ctrl name matching no element are ignored.
    ChequeLayout l = ChequeLayout::standard();
    l.id = id;
    l.name = head.AsString(u"CheckOnvan"_s);
    l.locked = head.AsBoolean(u"Status"_s);

    db::AQuery q(m_books);
    q.prepare(u"select Ctrl, LeftCtrl, TopCtrl, WidthCtrl, HeightCtrl from "_s + db::tables::DetailCheck +
              u" where CheckID = ?"_s);
    q.addBind(id);
    for (q.open(); !q.Eof(); q.Next()) {
        // The columns hold integers, which is why save rounds each coordinate with qRound.
        const QRectF r(double(q.AsInteger(u"LeftCtrl"_s)), double(q.AsInteger(u"TopCtrl"_s)),
                       double(q.AsInteger(u"WidthCtrl"_s)), double(q.AsInteger(u"HeightCtrl"_s)));
        const QString ctrl = q.AsString(u"Ctrl"_s);
        if (ctrl == LeafElement)
            l.leaf = r;
        for (int i = 0; i < LeafBoxCount; ++i) {
            if (ctrl == ChequeLayout::elementName(LeafBox(i)))
                l.boxes[size_t(i)] = r;
        }
    }
    return l;
}

qint64 ChequeLayouts::save(const ChequeLayout& layout, master::UserMessage* refusal)
{
    // A blank name writes nothing and returns 0; the refusal is filled only when a pointer is
    // given.
    if (layout.name.trimmed().isEmpty()) {
        if (refusal)
            *refusal = master::UserMessage::box(u"فرمت چک بدون نام است"_s, 3);
        return 0;
    }
    db::Transaction t(m_books);
    // The layout is replaced whole, and so is one of the same name that another workstation
    // stored meanwhile (new, or saved again under a new id): a name is listed once, the last
    // save's layout under it.
    const QString replaced = u" where CheckID = ? or CheckOnvan = ?"_s;
    const db::Params key = {layout.id, layout.name.trimmed()};
    // The detail rows are deleted first because their subquery finds the CheckIDs through the head
    // rows, which the next statement removes.
    db::ExecSQL(m_books,
                u"delete from "_s + db::tables::DetailCheck + u" where CheckID in (select CheckID from "_s +
                    db::tables::FormatCheck + replaced + u")"_s,
                key);
    db::ExecSQL(m_books, u"delete from "_s + db::tables::FormatCheck + replaced, key);
    db::AQuery insert(m_books);
    insert.prepare(u"insert into "_s + db::tables::FormatCheck + u" (CheckOnvan, Status) values (?, ?)"_s);
    insert.bindAll({layout.name.trimmed(), layout.locked ? 1 : 0});
    insert.ExecSQL();
    // Each save inserts a new head row, so the id changes; the caller has to keep the returned id,
    // not layout.id.
    const qint64 id = insert.lastInsertId().toLongLong();

    db::AQuery detail(m_books);
    detail.prepare(u"insert into "_s + db::tables::DetailCheck +
                   u" (CheckID, Ctrl, LeftCtrl, TopCtrl, WidthCtrl, HeightCtrl) values (?, ?, ?, ?, ?, ?)"_s);
    const auto write = [&](const QString& ctrl, const QRectF& r) {
        detail.clearBinds();
        detail.bindAll({id, ctrl, qRound(r.x()), qRound(r.y()), qRound(r.width()), qRound(r.height())});
        detail.ExecSQL();
    };
    // A layout is written as six detail rows: the leaf and the five boxes.
    write(LeafElement, layout.leaf);
    for (int i = 0; i < LeafBoxCount; ++i)
        write(ChequeLayout::elementName(LeafBox(i)), layout.boxes[size_t(i)]);
    // The deletes and inserts are committed together only here, once every detail row has been
    // written.
    t.commit();
    return id;
}

QString DateInWords(const QString& date)
{
    QString text = date.trimmed();
    if (!foundation::IsDate(text))
        return {};
    const QStringList parts = text.split(u'/');
    // The parts are taken in yyyy/mm/dd order, and the result reads day in words, month name, then
    // year in words.
    return foundation::NumberToPersian(parts[2].toInt()) + u' ' +
           foundation::JalaliMonthName(parts[1].toInt()) + u' ' +
           foundation::NumberToPersian(parts[0].toInt());
}

QString AmountInWords(qint64 amount, const QString& currencyUnit)
{
    QString words = foundation::NumberToPersian(amount);
    if (!currencyUnit.trimmed().isEmpty())
        words += u' ' + currencyUnit.trimmed();
    return u"*/"_s + words + u"/*"_s;
}

ChequeLeafTexts ChequeLeafTexts::of(const QString& date, qint64 amount, const QString& payee,
                                    const QString& currencyUnit)
{
    ChequeLeafTexts t;
    // The texts are listed in the same order as the LeafBox cases of placeholder: date in digits,
    // date in words, amount in words, amount in digits, payee.
    t.text = {date, DateInWords(date), AmountInWords(amount, currencyUnit),
              foundation::GroupThousands(QString::number(amount)), payee};
    return t;
}

void paintChequeLeaf(QPainter& painter, const ChequeLayout& layout, const ChequeLeafTexts& texts,
                     double dotsPerMm)
{
    painter.save();
    painter.setPen(Qt::black);
    painter.setLayoutDirection(Qt::RightToLeft);
    for (int i = 0; i < LeafBoxCount; ++i) {
        const QString& text = texts.text[size_t(i)];
        if (text.isEmpty())
            continue;
        // The boxes are stored relative to the leaf, so the leaf's top-left is added before
        // scaling from millimetres to device dots.
        const QRectF mm = layout.boxes[size_t(i)].translated(layout.leaf.topLeft());
        const QRectF box(mm.x() * dotsPerMm, mm.y() * dotsPerMm, mm.width() * dotsPerMm,
                         mm.height() * dotsPerMm);
        QFont font(report::printFontFamily());
        // The line (ascent and descent) fills the box's height, so the text stays inside the box.
        font.setPixelSize(std::max(1, int(std::lround(box.height()))));
        const double line = QFontMetricsF(font, painter.device()).height();
        // The font is measured once at the box height, then rescaled so the line takes 95% of the
        // box; a 189-dot box measuring a 220-dot line gives floor(189·189·0.95/220) = 154.
        font.setPixelSize(std::max(1, int(std::floor(box.height() * box.height() * 0.95 / line))));
        painter.setFont(font);
        // AlignAbsolute keeps AlignRight on the physical right edge even though the layout
        // direction is set to right-to-left.
        painter.drawText(box, int(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter), text);
    }
    painter.restore();
}

bool writeChequeLeafPdf(const QString& path, const ChequeLayout& layout, const ChequeLeafTexts& texts)
{
    QPdfWriter writer(path);
    constexpr int Dpi = 600;
    writer.setResolution(Dpi);
    writer.setCreator(u"Kelvaran"_s);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    // Returns false when the painter cannot start on the writer, so that nothing is drawn.
    if (!painter.begin(&writer))
        return false;
    paintChequeLeaf(painter, layout, texts, Dpi / 25.4);
    return painter.end();
}

} // namespace money
