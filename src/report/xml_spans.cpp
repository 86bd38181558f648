/*
 * Scans XML text into a flat list of elements located by character offsets, and collects edits
 * against those offsets to splice them in at once. ScanXmlElements records where each element's
 * start tag, content and end tag lie, plus its parent's index. XmlChildren filters that list by
 * parent and name. XmlEdits must be built from the same text that was scanned; it only queues
 * replacements, and applied() splices them in from the end, so no edit shifts another. After
 * applied(), any further edits need a fresh scan of the new text.
 */
#include "report/xml_spans.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

namespace report {

QString XmlElement::attribute(QStringView localName) const
{
    for (const QXmlStreamAttribute& a : attributes)
        if (a.name() == localName)
            return a.value().toString();
    return {};
}

QString XmlElement::childName(const QString& local) const
{
    return prefix.isEmpty() ? local : prefix + u':' + local;
}

std::optional<QList<XmlElement>> ScanXmlElements(const QString& text)
{
    QList<XmlElement> elements;
    QList<int> open;
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            XmlElement element;
            element.name = xml.name().toString();
            element.prefix = xml.prefix().toString();
            element.namespaceUri = xml.namespaceUri().toString();
            element.attributes = xml.attributes();
            // `open` is the stack of indices of elements whose end tag is still to come, so its
            // last entry is the parent.
            element.parent = open.isEmpty() ? -1 : open.last();
            element.contentStart = qsizetype(xml.characterOffset());
            // '<' cannot stand unescaped inside a tag, so the last one before its end starts it.
            element.start = text.lastIndexOf(u'<', element.contentStart - 1);
            // A start tag ending in "/>" has '/' two characters before contentStart: for "<col/>"
            // at offset 0, contentStart is 6 and text[4] is '/'.
            element.selfClosing = element.contentStart >= 2 && text.at(element.contentStart - 2) == u'/';
            open.append(int(elements.size()));
            elements.append(element);
        } else if (xml.isEndElement()) {
            // An end tag always closes the innermost open element, so popping the stack finds it;
            // the offset lies just past its '>'.
            elements[open.takeLast()].end = qsizetype(xml.characterOffset());
        }
    }
    // Empty text yields no elements and is treated like malformed text.
    if (xml.hasError() || elements.isEmpty())
        return std::nullopt;
    return elements;
}

QList<int> XmlChildren(const QList<XmlElement>& elements, int parent, const QString& localName)
{
    QList<int> children;
    // Only direct children match, since the check is against `parent` alone; -1 selects the
    // elements at the top level.
    for (int i = 0; i < elements.size(); ++i)
        if (elements.at(i).parent == parent && elements.at(i).name == localName)
            children.append(i);
    return children;
}

QString XmlEscaped(const QString& text)
{
    // Escapes '<', '>', '&' and '"', enough for content and for values in double quotes, which is
    // why setAttribute always writes double quotes.
    return text.toHtmlEscaped();
}

void XmlEdits::replace(qsizetype at, qsizetype length, const QString& text)
{
    m_edits.append(Edit{at, length, text});
}

void XmlEdits::remove(const XmlElement& element)
{
    replace(element.start, element.end - element.start, {});
}

void XmlEdits::appendChildren(const XmlElement& element, const QString& children)
{
    if (element.selfClosing) {
        const QString qualified =
            element.prefix.isEmpty() ? element.name : element.prefix + u':' + element.name;
        // The "/>" becomes '>' plus the children plus an end tag written with the same prefix:
        // "<cols/>" turns into "<cols>…</cols>".
        replace(element.end - 2, 2, u'>' + children + u"</" + qualified + u'>');
    } else {
        // The last '<' before `end` begins the end tag, so the children land just before it, after
        // any existing content.
        replace(m_text.lastIndexOf(u'<', element.end - 1), 0, children);
    }
}

void XmlEdits::prependChildren(const XmlElement& element, const QString& text)
{
    replace(element.contentStart, 0, text);
}

void XmlEdits::insertAfter(const XmlElement& element, const QString& text)
{
    replace(element.end, 0, text);
}

void XmlEdits::setContent(const XmlElement& element, const QString& text)
{
    const qsizetype endTag = m_text.lastIndexOf(u'<', element.end - 1);
    replace(element.contentStart, endTag - element.contentStart, text);
}

void XmlEdits::setAttribute(const XmlElement& element, const QString& name, const QString& value)
{
    const QString tag = m_text.mid(element.start, element.contentStart - element.start);
    // Matches the attribute only after whitespace, with either quote style, so "r" does not match
    // inside "x:r". Capture 1 covers the quoted value together with its quotes.
    static const QString pattern = QStringLiteral(R"(\s%1\s*=\s*("[^"]*"|'[^']*'))");
    const QRegularExpression existing(pattern.arg(QRegularExpression::escape(name)));
    const QRegularExpressionMatch match = existing.match(tag);
    if (match.hasMatch()) {
        replace(element.start + match.capturedStart(1), match.capturedLength(1),
                u'"' + XmlEscaped(value) + u'"');
        return;
    }
    // Without a match, the new attribute goes just before the "/>" or ">" that ends the start tag.
    const qsizetype close = element.contentStart - (element.selfClosing ? 2 : 1);
    replace(close, 0, u' ' + name + u"=\"" + XmlEscaped(value) + u'"');
}

QString XmlEdits::applied() const
{
    // From the end of the text backwards, so each edit's offsets still hold; at one place a
    // replacement goes before an insertion, and insertions keep the order they were made in.
    QList<qsizetype> order(m_edits.size());
    for (qsizetype i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorted by offset, descending. At one offset a replacement (length > 0) goes before an
    // insertion. Equal insertions go latest first: inserting "B" then "A" at 5 gives "AB", the
    // order in which they were made.
    std::sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) {
        const Edit& x = m_edits.at(a);
        const Edit& y = m_edits.at(b);
        if (x.at != y.at)
            return x.at > y.at;
        if (x.length != y.length)
            return x.length > y.length;
        return a > b;
    });
    QString text = m_text;
    for (const qsizetype i : order)
        text.replace(m_edits.at(i).at, m_edits.at(i).length, m_edits.at(i).text);
    return text;
}

} // namespace report
