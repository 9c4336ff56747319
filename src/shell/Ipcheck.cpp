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

}  // namespace

IpCheckReply ParseIpCheckReply(const QByteArray& body) {
    const QString text = QString::fromLatin1(body);
    return {Between(text, QStringLiteral("IP_1_START:"), QStringLiteral("IP_1_END;")),
            Between(text, QStringLiteral("IP_2_START:"), QStringLiteral("IP_2_END;"))};
}
