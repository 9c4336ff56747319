#include "shell/Ipcheck.h"

#include <QHostAddress>

#include "platform/Http.h"

namespace {

// The text between the first start marker and the first end marker after it; empty when a
// marker is missing or they are out of order.
QString Between(const QString& text, const QString& start, const QString& end) {
    const qsizetype from = text.indexOf(start);
    const qsizetype to = text.indexOf(end);
    if (from < 0 || to < 0 || to < from + start.size()) return {};
    return text.mid(from + start.size(), to - from - start.size());
}

// The address as QHostAddress writes it; empty when the value is no single address.
QString Address(const QString& value) {
    QHostAddress address;
    if (value.isEmpty() || !address.setAddress(value) || !address.scopeId().isEmpty()) return {};
    const auto protocol = address.protocol();
    if (protocol != QAbstractSocket::IPv4Protocol && protocol != QAbstractSocket::IPv6Protocol) return {};
    return address.toString();
}

}  // namespace

IpCheckReply ParseIpCheckReply(const QByteArray& body) {
    const QString text = QString::fromLatin1(body);
    return {Address(Between(text, QStringLiteral("IP_1_START:"), QStringLiteral("IP_1_END;"))),
            Address(Between(text, QStringLiteral("IP_2_START:"), QStringLiteral("IP_2_END;")))};
}

IpCheckReply AskIpCheckPage(const QString& url, int timeoutMs) {
    constexpr qint64 ReadAtMost = 128;
    const HttpResponse answer = Http::Get(url, timeoutMs, ReadAtMost, Http::Redirects::SameHost);
    if (!answer.Ok) return {};
    return ParseIpCheckReply(answer.Body);
}
