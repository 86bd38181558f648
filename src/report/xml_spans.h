#pragma once

#include <QList>
#include <QString>
#include <QXmlStreamAttributes>

#include <optional>

// Small edits of an XML text that leave every other byte as it was: the package parts of a
// workbook (its sheet list, relationships, styles) gain or lose an element, and whatever else
// they hold, including parts of the format this program does not know, stays untouched.
namespace report {

// One element of an XML text, by where it stands in the text (offsets into the QString).
struct XmlElement {
    QString name;   // local name
    QString prefix; // "" or the prefix its name is written with
    QString namespaceUri;
    QXmlStreamAttributes attributes;
    int parent = -1;            // index of the parent element, -1 for the root
    qsizetype start = 0;        // its '<'
    qsizetype contentStart = 0; // just after its start tag
    qsizetype end = 0;          // just after its end tag
    bool selfClosing = false;

    QString attribute(QStringView localName) const;
    // A child element's qualified name: `local` with this element's prefix.
    QString childName(const QString& local) const;
};

// Every element of `text` in document order; nullopt when the text is no well-formed XML.
std::optional<QList<XmlElement>> ScanXmlElements(const QString& text);

// The indices of the children of `parent` (or of the root when -1) named `localName`.
QList<int> XmlChildren(const QList<XmlElement>& elements, int parent, const QString& localName);

// Text for an attribute value or element content between double quotes.
QString XmlEscaped(const QString& text);

// Edits of one XML text, collected and then applied together; each refers to the text as it
// was scanned.
class XmlEdits {
public:
    explicit XmlEdits(const QString& text) : m_text(text) {}

    void remove(const XmlElement& element);
    // Adds `children` as the last content of `element`; a self-closing one gets an end tag.
    void appendChildren(const XmlElement& element, const QString& children);
    // Adds `text` right after the start tag of `element` (which must not be self-closing).
    void prependChildren(const XmlElement& element, const QString& text);
    // Adds `text` right after `element` (which may be self-closing).
    void insertAfter(const XmlElement& element, const QString& text);
    // Replaces the content of `element` (which must not be self-closing) by `text`.
    void setContent(const XmlElement& element, const QString& text);
    // Sets an attribute of the element's start tag, replacing its value or adding it.
    void setAttribute(const XmlElement& element, const QString& name, const QString& value);

    QString applied() const;

private:
    void replace(qsizetype at, qsizetype length, const QString& text);

    struct Edit {
        qsizetype at;
        qsizetype length;
        QString text;
    };
    QString m_text;
    QList<Edit> m_edits;
};

} // namespace report
