/*
 * Writes rpc-style SOAP requests for the provider's service and reads its answers. soapRequest
 * places each argument under the operation element, either as an xsd:string or as a SOAP-encoded
 * string array, and writes carriage returns as character references. soapAction builds the
 * matching header value. parseSoapAnswer returns the text of the first element two levels inside
 * Body, or the fault text if there is one. splitProviderAnswer then tells the provider's
 * "code,text" error form apart from a plain result.
 */
#include "sms/soap_envelope.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace sms {

using namespace Qt::StringLiterals;

namespace {

// A reader turns a bare CR into a line feed: the message's CR LF line breaks keep their CR as a
// character reference.
void writeText(QXmlStreamWriter& w, const QString& text)
{
    // For "a\r\nb" the split gives "a" and "\nb", and the loop writes a&#13; followed by a line
    // feed and b, so the CR survives parsing.
    const QStringList pieces = text.split(u'\r');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            w.writeEntityReference(u"#13"_s);
        w.writeCharacters(pieces.at(i));
    }
}

} // namespace

QByteArray soapRequest(const QString& operation, const QList<SoapArgument>& arguments)
{
    QByteArray body;
    QXmlStreamWriter w(&body);
    w.writeStartDocument();
    w.writeStartElement(u"SOAP-ENV:Envelope"_s);
    w.writeAttribute(u"xmlns:SOAP-ENV"_s, u"http://schemas.xmlsoap.org/soap/envelope/"_s);
    w.writeAttribute(u"xmlns:xsd"_s, u"http://www.w3.org/2001/XMLSchema"_s);
    w.writeAttribute(u"xmlns:xsi"_s, u"http://www.w3.org/2001/XMLSchema-instance"_s);
    w.writeAttribute(u"xmlns:SOAP-ENC"_s, u"http://schemas.xmlsoap.org/soap/encoding/"_s);
    w.writeAttribute(u"xmlns:ns1"_s, SoapNamespace);
    w.writeAttribute(u"SOAP-ENV:encodingStyle"_s, u"http://schemas.xmlsoap.org/soap/encoding/"_s);
    w.writeStartElement(u"SOAP-ENV:Body"_s);
    w.writeStartElement(u"ns1:"_s + operation);
    for (const SoapArgument& a : arguments) {
        w.writeStartElement(a.name);
        if (a.list) {
            w.writeAttribute(u"xsi:type"_s, u"SOAP-ENC:Array"_s);
            // With three values the attribute reads xsd:string[3], and three item elements follow.
            w.writeAttribute(u"SOAP-ENC:arrayType"_s,
                             u"xsd:string["_s + QString::number(a.values.size()) + u']');
            for (const QString& v : a.values) {
                w.writeStartElement(u"item"_s);
                w.writeAttribute(u"xsi:type"_s, u"xsd:string"_s);
                writeText(w, v);
                w.writeEndElement();
            }
        } else {
            w.writeAttribute(u"xsi:type"_s, u"xsd:string"_s);
            // A text argument with no values is written as an empty element, because value(0) then
            // gives an empty string.
            writeText(w, a.values.value(0));
        }
        w.writeEndElement();
    }
    // Ending the document also closes the operation, Body and Envelope elements that are still
    // open.
    w.writeEndDocument();
    return body.trimmed(); // the writer ends the document with a line break
}

QByteArray soapAction(const QString& operation)
{
    return (SoapNamespace + u'#' + operation).toUtf8();
}

SoapAnswer parseSoapAnswer(const QByteArray& body)
{
    QXmlStreamReader r(body);
    // The counter stays at -1 until Body opens. After that it counts open elements below Body, so
    // 1 is the operation's response element and 2 is the response's first child.
    int depthInBody = -1; // elements open inside Body
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            // A Fault element, matched by local name at any depth, ends the parse. The text of its
            // faultstring, including child elements, becomes the fault.
            if (r.name() == u"Fault") {
                QString fault;
                while (!r.atEnd() && !(r.isEndElement() && r.name() == u"Fault")) {
                    r.readNext();
                    if (r.isStartElement() && r.name() == u"faultstring")
                        fault = r.readElementText(QXmlStreamReader::IncludeChildElements);
                }
                return {false, {}, fault.isEmpty() ? u"SOAP Fault"_s : fault};
            }
            // For Body > response > return, the response element brings the count to 1 and return
            // brings it to 2, so the text of return is the value.
            if (depthInBody >= 0 && ++depthInBody == 2)
                return {true, r.readElementText(QXmlStreamReader::IncludeChildElements), {}};
            if (r.name() == u"Body")
                depthInBody = 0;
        } else if (r.isEndElement() && depthInBody > 0) {
            // If the response element closes without a child, the count drops back to 0 and the
            // next element counts as depth 1 again.
            --depthInBody;
        }
    }
    // If the body ends without a value, the result is the reader's error, or a fixed empty-answer
    // message when the XML was well formed.
    if (r.hasError())
        return {false, {}, r.errorString()};
    return {false, {}, u"پاسخ وب سرويس خالي است"_s};
}

ProviderAnswer splitProviderAnswer(const QString& answer)
{
    // "12,bad user" gives not ok with "bad user", and "3500" gives ok with "3500". Only the second
    // comma-separated part is kept, so "1,a,b" gives "a".
    const QStringList parts = answer.split(u',');
    if (parts.size() >= 2)
        return {false, parts.at(1).trimmed()};
    return {true, answer.trimmed()};
}

} // namespace sms
