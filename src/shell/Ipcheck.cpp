#include "shell/Ipcheck.h"

#include <QHostAddress>
#include <QStringList>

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

// An IPv4 address as the page writes it: four decimal numbers of one to three digits, each at
// most 255, between dots. A leading zero is a zero, as a person reads it ("010" is ten, never the
// octal eight), and the address is written in its usual form. Anything else is none: short
// forms ("127.1", "2130706433"), hexadecimal parts, a fifth part.
QString Ipv4Address(const QString& value) {
    const QStringList parts = value.split(QLatin1Char('.'));
    if (parts.size() != 4) return {};
    QStringList numbers;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3) return {};
        int number = 0;
        for (const QChar c : part) {
            if (c < u'0' || c > u'9') return {};
            number = number * 10 + (c.unicode() - u'0');
        }
        if (number > 255) return {};
        numbers << QString::number(number);
    }
    return numbers.join(QLatin1Char('.'));
}

// An IPv6 address as QHostAddress writes it, without a scope; none when the value is no single
// IPv6 address.
QString Ipv6Address(const QString& value) {
    QHostAddress address;
    if (!address.setAddress(value) || address.protocol() != QAbstractSocket::IPv6Protocol ||
        !address.scopeId().isEmpty())
        return {};
    return address.toString();
}

// The address in its usual form; empty when the value is no single address. Blanks around it
// are not part of it.
QString Address(const QString& value) {
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) return {};
    return trimmed.contains(QLatin1Char(':')) ? Ipv6Address(trimmed) : Ipv4Address(trimmed);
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
    // An error page, or a redirect not followed, says nothing of the client's addresses.
    if (!answer.Ok || answer.Status < 200 || answer.Status > 299) return {};
    return ParseIpCheckReply(answer.Body);
}
