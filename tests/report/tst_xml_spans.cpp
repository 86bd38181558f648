// Edits of an XML text that leave every other byte as it was: where an element starts and ends
// whatever its spelling, and what each edit makes of it.
#include "report/xml_spans.h"

#include <QTest>

using namespace report;
using namespace Qt::StringLiterals;

class TestXmlSpans : public QObject {
    Q_OBJECT
private slots:
    void edits_data();
    void edits();
    void malformedText();
};

// Each row gives a source text, an edit keyword that edits() turns into calls on XmlEdits, and the
// exact text expected back. The rows cover an XML declaration ending in CRLF, extra blanks inside
// a tag, prefixed names and non-ASCII content.
void TestXmlSpans::edits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("expected");
    const QString decl = u"<?xml version=\"1.0\"?>\r\n"_s;
    QTest::newRow("append to self-closing")
        << decl + u"<Types/>"_s << u"append"_s << decl + u"<Types><New/></Types>"_s;
    QTest::newRow("append to self-closing with blank")
        << u"<Types  a='1' />"_s << u"append"_s << u"<Types  a='1' ><New/></Types>"_s;
    QTest::newRow("append after children, prefixed")
        << u"<x:s xmlns:x=\"u\"><x:a>سیب</x:a></x:s>"_s << u"append"_s
        << u"<x:s xmlns:x=\"u\"><x:a>سیب</x:a><New/></x:s>"_s;
    // Only the attribute named exactly count changes: counter, which shares its prefix, stays. The
    // blanks around '=' are kept, while the new value comes out in double quotes although the old
    // one used single quotes.
    QTest::newRow("count replaced, quotes kept apart")
        << u"<s count = '3' counter=\"9\"><a/></s>"_s << u"count"_s
        << u"<s count = \"7\" counter=\"9\"><a/></s>"_s;
    // setAttribute and appendChildren work on the same self-closing root. The result holds both
    // edits: the attribute goes into the start tag, and the tag is opened and closed around the
    // new child.
    QTest::newRow("count added to self-closing, then appended")
        << u"<s/>"_s << u"count+append"_s << u"<s count=\"7\"><New/></s>"_s;
    // The whole span of b goes, including its escaped attribute and the emoji between its tags.
    // The newline that follows b is not part of the element, so it stays before c.
    QTest::newRow("child removed, neighbours kept")
        << u"<s><a/><b k=\"&lt;\">😀</b>\n<c/></s>"_s << u"remove b"_s << u"<s><a/>\n<c/></s>"_s;
    QTest::newRow("content replaced") << u"<s><n>2</n></s>"_s << u"content n"_s << u"<s><n>3</n></s>"_s;
    QTest::newRow("inserted after, in order")
        << u"<s><a/><b/></s>"_s << u"two after a"_s << u"<s><a/><i1/><i2/><b/></s>"_s;
}

void TestXmlSpans::edits()
{
    QFETCH(QString, text);
    QFETCH(QString, edit);
    QFETCH(QString, expected);
    // The scan gives an empty optional for text it cannot pair up (see malformedText). Elements
    // come in start-tag order, so the first one is the root.
    const std::optional<QList<XmlElement>> elements = ScanXmlElements(text);
    QVERIFY(elements);
    // Returns a copy of the first element with that name, or a default XmlElement if none matches.
    // Every row names an element that exists.
    const auto named = [&](const QString& name) {
        for (const XmlElement& e : *elements)
            if (e.name == name)
                return e;
        return XmlElement{};
    };
    XmlEdits edits(text);
    const XmlElement& root = elements->first();
    if (edit == u"append") {
        edits.appendChildren(root, u"<New/>"_s);
    } else if (edit == u"count") {
        edits.setAttribute(root, u"count"_s, u"7"_s);
    } else if (edit == u"count+append") {
        edits.setAttribute(root, u"count"_s, u"7"_s);
        edits.appendChildren(root, u"<New/>"_s);
    } else if (edit == u"remove b") {
        edits.remove(named(u"b"_s));
    } else if (edit == u"content n") {
        edits.setContent(named(u"n"_s), u"3"_s);
    } else if (edit == u"two after a") {
        edits.insertAfter(named(u"a"_s), u"<i1/>"_s);
        // named is called again for the same element, and the expected text puts <i2/> after
        // <i1/>. Two inserts at one spot come out in call order.
        edits.insertAfter(named(u"a"_s), u"<i2/>"_s);
    }
    QCOMPARE(edits.applied(), expected);
}

void TestXmlSpans::malformedText()
{
    // A close tag that does not match the open one and an empty text both give no list.
    QVERIFY(!ScanXmlElements(u"<a><b></a>"_s));
    QVERIFY(!ScanXmlElements(QString()));
    const std::optional<QList<XmlElement>> nested = ScanXmlElements(u"<a><b><c/></b><b/></a>"_s);
    QVERIFY(nested);
    // The start-tag order gives a=0, b=1, c=2, b=3. The children of element 0 named b are 1 and 3,
    // and c (2) is the only child of 1 named c.
    QCOMPARE(XmlChildren(*nested, 0, u"b"_s), QList<int>({1, 3}));
    QCOMPARE(XmlChildren(*nested, 1, u"c"_s), QList<int>({2}));
}

QTEST_GUILESS_MAIN(TestXmlSpans)
#include "tst_xml_spans.moc"
