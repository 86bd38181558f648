#pragma once

#include "db/books.h"
#include "master/user_message.h"

#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>

class QPainter;

namespace money {

// The five boxes of a cheque leaf, in the order they are stored ("AEdit1" … "AEdit5").
enum class LeafBox { DateDigits, DateWords, AmountWords, AmountDigits, Payee };
inline constexpr int LeafBoxCount = 5;

// A leaf layout: where the leaf lies on the paper and where each box lies on the leaf, in
// millimetres (the leaf from the paper's top-left corner, the boxes from the leaf's).
struct ChequeLayout {
    qint64 id = 0; // 0 for a layout not stored yet
    QString name;  // usually the bank's name
    bool locked = false;
    QRectF leaf;
    std::array<QRectF, LeafBoxCount> boxes;

    // A leaf of 180 × 80 mm with the boxes where most banks print them.
    static ChequeLayout standard();
    // The stored element name of a box, and the placeholder it shows until used.
    static QString elementName(LeafBox box);
    static QString placeholder(LeafBox box);

    bool operator==(const ChequeLayout&) const = default;
};

// The layouts of the company (`Pb_t_nn$FormatCheck` and `Pb_t_nn$DetailCheck`).
class ChequeLayouts {
public:
    explicit ChequeLayouts(db::Books books);

    QList<QPair<qint64, QString>> names() const; // id and name, by name
    std::optional<ChequeLayout> load(qint64 id) const;
    // Stores the layout in one transaction (replacing its old rows, and those of a layout of the
    // same name stored meanwhile) and returns its id; a layout without a name is refused with
    // "فرمت چک بدون نام است" and 0.
    qint64 save(const ChequeLayout& layout, master::UserMessage* refusal = nullptr);

private:
    db::Books m_books;
};

// What is printed in the boxes.
struct ChequeLeafTexts {
    std::array<QString, LeafBoxCount> text;

    // The texts of a cheque: the date in digits and in words, the amount in words between "*/"
    // and "/*" with the currency word, the amount with separators, the payee.
    static ChequeLeafTexts of(const QString& date, qint64 amount, const QString& payee,
                              const QString& currencyUnit);
};

// "پانزده ارديبهشت يکهزار و چهارصد و سه" for 1403/02/15; empty for a text that is no date.
QString DateInWords(const QString& date);
// "*/" + the amount in words (+ " " + the currency word) + "/*".
QString AmountInWords(qint64 amount, const QString& currencyUnit);

// Draws the texts at their places; `dotsPerMm` is the device's resolution. Each text is drawn
// right aligned in its box, in a size that fits the box's height.
void paintChequeLeaf(QPainter& painter, const ChequeLayout& layout, const ChequeLeafTexts& texts,
                     double dotsPerMm);
// The leaf on an A4 page without margins, as a PDF file; false when the file cannot be written.
bool writeChequeLeafPdf(const QString& path, const ChequeLayout& layout, const ChequeLeafTexts& texts);

} // namespace money
