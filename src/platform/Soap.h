#pragma once
// SOAP 1.1 over HTTP POST, document/literal: envelopes written and replies read with Qt's XML
// stream classes, and the endpoint address taken from a WSDL service description. Texts only;
// what the operations mean is the caller's business.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace Soap {

using Parameters = QList<QPair<QString, QString>>;  // element name, text; in this order

// <soap:Envelope><soap:Body><operation xmlns="ns"><name>value</name>...</operation></soap:Body>,
// UTF-8 with an XML declaration. The parameters are elements of the namespace ns.
QByteArray Envelope(const QString& ns, const QString& operation, const Parameters& parameters);

struct Reply {
    bool Ok = false;
    QString Result;  // text of the element <operation>Result
    QString Error;   // the fault string, or what was wrong with the exchange
};

// Reads the text of <operation>Result from a reply envelope. A SOAP fault or a reply without
// that element is not Ok.
Reply ReadReply(const QByteArray& xml, const QString& operation);

// The soap:address location of the given service and port in the WSDL file at wsdlPath
// (an empty service or port matches any); empty when the file or the address is missing.
QString EndpointFromWsdl(const QString& wsdlPath, const QString& service, const QString& port);

struct Call {
    QString Endpoint;          // where the envelope is posted (http:// or https://)
    QString Namespace;         // of the operation and its parameters
    QString SoapAction;        // sent quoted in the SOAPAction header
    int ConnectTimeoutMs = 0;  // 0: no limit
    int SendTimeoutMs = 0;     // together with ReceiveTimeoutMs: the limit of the exchange
    int ReceiveTimeoutMs = 0;
};

// Posts the envelope of operation with "Content-Type: text/xml; charset=utf-8" and reads the
// reply; a transport failure, an HTTP error status without a fault, or a fault is not Ok.
Reply Invoke(const Call& call, const QString& operation, const Parameters& parameters);

}  // namespace Soap
