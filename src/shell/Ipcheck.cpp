#include "shell/Ipcheck.h"

namespace {

// The text between the first start marker and the first end marker after it; empty when a
// marker is missing or they are out of order.
QString Between(const QString& text, const QString& start, const QString& end) {
    const qsizetype from = text.indexOf(start);
    const qsizetype to = text.indexOf(end);
    if (from < 0 || to < 0 || to < from + start.size()) return {};
    return text.mid(from + start.size(), to - from - start.size());
}

// What an IPv4 or IPv6 address is written with, at most as long as the longest one.
bool LooksLikeAddress(const QString& value) {
    constexpr qsizetype LongestAddress = 45;
    if (value.size() > LongestAddress) return false;
    for (const QChar c : value) {
        const bool allowed =
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('F')) || c == QLatin1Char('.') || c == QLatin1Char(':');
        if (!allowed) return false;
    }
    return true;
}

}  // namespace

IpCheckReply ParseIpCheckReply(const QByteArray& body) {
    const QString text = QString::fromLatin1(body);
    IpCheckReply reply{Between(text, QStringLiteral("IP_1_START:"), QStringLiteral("IP_1_END;")),
                       Between(text, QStringLiteral("IP_2_START:"), QStringLiteral("IP_2_END;"))};
    // The addresses go into every session of the run: a value that is no address makes the
    // whole reply count as none.
    if (!LooksLikeAddress(reply.ClientIP) || !LooksLikeAddress(reply.BehindProxyIP)) return {};
    return reply;
}
