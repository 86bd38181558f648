#include "report/shaped_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextOption>

#include <limits>

namespace report {

size_t qHash(const TextRun& run, size_t seed)
{
    return qHashMulti(seed, run.text, run.font, run.boldPrefix, int(run.direction),
                      qRound64(run.wrapWidth * 16), int(run.align));
}

ShapedText::ShapedText(QPaintDevice* device) : m_device(device) {}

int ShapedText::addFont(const QFont& font)
{
    // Some Persian fonts (Noto Sans Arabic) reserve room for marks stacked two high above and
    // below the letters, a line half as tall again as the letters need. Lines are set in a box
    // that holds every letter and a mark (1.05 em above the baseline, 0.55 below), so a page
    // holds as many rows in such a font as in a tighter one.
    const QFontMetricsF metrics(font, m_device);
    const double em = font.pointSizeF() * m_device->logicalDpiY() / 72.0;
    const double ascent = qMin(metrics.ascent(), 1.05 * em);
    const double descent = qMin(metrics.descent(), 0.55 * em);
    m_fonts.append(font);
    m_lineHeights.append(ascent + descent);
    m_raise.append(metrics.ascent() - ascent);
    return int(m_fonts.size() - 1);
}

const QTextLayout& ShapedText::layout(const TextRun& run)
{
    std::shared_ptr<QTextLayout>& slot = m_layouts[run];
    if (slot)
        return *slot;
    slot = std::make_shared<QTextLayout>(run.text, m_fonts.at(run.font), m_device);
    QTextLayout& text = *slot;
    const bool wraps = run.wrapWidth > 0;
    // A one-line run starts at x = 0 whatever its direction; draw() places it in its box.
    QTextOption option(wraps ? run.align | Qt::AlignAbsolute : Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(run.direction);
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    text.setTextOption(option);
    text.setCacheEnabled(true);
    if (run.boldPrefix > 0) {
        QTextLayout::FormatRange bold;
        bold.start = 0;
        bold.length = run.boldPrefix;
        bold.format.setFontWeight(QFont::Bold);
        text.setFormats({bold});
    }
    const double lineWidth = wraps ? run.wrapWidth : std::numeric_limits<int>::max() / 256.0;
    double y = 0;
    text.beginLayout();
    for (QTextLine line = text.createLine(); line.isValid(); line = text.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, y));
        y += m_lineHeights.at(run.font);
    }
    text.endLayout();
    return text;
}

double ShapedText::width(const TextRun& run)
{
    TextRun oneLine = run;
    oneLine.wrapWidth = 0;
    const QTextLayout& text = layout(oneLine);
    double widest = 0;
    for (int i = 0; i < text.lineCount(); ++i)
        widest = qMax(widest, text.lineAt(i).naturalTextWidth());
    return widest;
}

double ShapedText::widestWord(const TextRun& run)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    if (!run.text.contains(blanks))
        return width(run);
    double widest = 0;
    TextRun word = run;
    word.boldPrefix = 0;
    for (const QString& part : run.text.split(blanks, Qt::SkipEmptyParts)) {
        word.text = part;
        widest = qMax(widest, width(word));
    }
    return widest;
}

double ShapedText::height(const TextRun& run)
{
    return qMax(1, layout(run).lineCount()) * m_lineHeights.at(run.font);
}

void ShapedText::draw(QPainter& painter, const TextRun& run, QPointF topLeft, double boxWidth)
{
    if (run.text.isEmpty())
        return;
    const QTextLayout& text = layout(run);
    if (run.wrapWidth <= 0 && text.lineCount() > 0) {
        const double spare = boxWidth - text.lineAt(0).naturalTextWidth();
        if (run.align & Qt::AlignRight)
            topLeft.rx() += spare;
        else if (run.align & Qt::AlignHCenter)
            topLeft.rx() += spare / 2;
    }
    topLeft.ry() -= m_raise.at(run.font);
    text.draw(&painter, topLeft);
}

} // namespace report
