#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPaintDevice;
class QPainter;

namespace report {

// One piece of text as a report draws it: which of the cache's fonts, how many leading
// characters are bold (the label of a heading field), the direction, and, for text that may
// break into lines, the width and alignment of its box (0: one line, as wide as it is).
struct TextRun {
    QString text;
    int font = 0;
    int boldPrefix = 0;
    Qt::LayoutDirection direction = Qt::RightToLeft;
    double wrapWidth = 0;
    Qt::Alignment align = Qt::AlignRight;

    bool operator==(const TextRun&) const = default;
};
size_t qHash(const TextRun& run, size_t seed = 0);

// Texts shaped once per distinct text, font and box for one paint device: a long report
// repeats the same dates, names and amounts on every page, and shaping Persian text is what
// drawing costs most.
class ShapedText {
public:
    explicit ShapedText(QPaintDevice* device);
    ShapedText(const ShapedText&) = delete;
    ShapedText& operator=(const ShapedText&) = delete;

    // Registers a font for the runs to name by the index returned.
    int addFont(const QFont& font);
    const QFont& font(int index) const { return m_fonts.at(index); }

    // The run laid out (shaped and broken into lines) the first time it is asked for.
    const QTextLayout& layout(const TextRun& run);
    // Width of the run on one line.
    double width(const TextRun& run);
    // Width of the run's widest word on one line, the narrowest box it fits without breaking a
    // word.
    double widestWord(const TextRun& run);
    // Height of the run laid out in its box.
    double height(const TextRun& run);
    // Height of one line of font `index`.
    double lineHeight(int index) const { return m_lineHeights.at(index); }

    // Draws the run with the top left of its box at `topLeft`; a one-line run is placed by its
    // alignment within `boxWidth`.
    void draw(QPainter& painter, const TextRun& run, QPointF topLeft, double boxWidth);

private:
    QPaintDevice* m_device;
    QList<QFont> m_fonts;
    QList<double> m_lineHeights;
    QList<double> m_raise; // how far a font's own line box reaches above the line box used
    QHash<TextRun, std::shared_ptr<QTextLayout>> m_layouts;
};

} // namespace report
