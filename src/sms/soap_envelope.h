#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The SMS provider's SOAP service (`smsserver`, rpc style, SOAP encoding): requests written with
// QXmlStreamWriter, answers read with QXmlStreamReader.
namespace sms {

inline const QString SoapNamespace = QStringLiteral("urn:smsserver");

struct SoapArgument {
    QString name;
    QStringList values;
    bool list = false; // an array of strings (toNum, unique_ids …)

    static SoapArgument text(const QString& name, const QString& value) { return {name, {value}, false}; }
    static SoapArgument array(const QString& name, const QStringList& values) { return {name, values, true}; }
};

// The envelope of one call, UTF-8, without line breaks.
QByteArray soapRequest(const QString& operation, const QList<SoapArgument>& arguments);
// The SOAPAction header of an operation: "urn:smsserver#Operation".
QByteArray soapAction(const QString& operation);

struct SoapAnswer {
    bool ok = false;
    QString value; // the operation's return text
    QString fault; // faultstring of a SOAP fault, or why the answer could not be read
};
SoapAnswer parseSoapAnswer(const QByteArray& body);

// The provider's answer rule: "code,text" is an error whose text follows the comma; a text
// without a comma is the result (a credit, a batch number).
struct ProviderAnswer {
    bool ok = false;
    QString value; // the whole answer when ok, else the text after the first comma
};
ProviderAnswer splitProviderAnswer(const QString& answer);

} // namespace sms
