// The school's "ipcheck.php" reply as start-up reads it: two addresses between their markers.
// Whatever arrives, each address is a piece of the reply itself, holds no marker's start and is
// written only as an address is: digits, hex letters, dots and colons, at most 45 of them.
#include "FuzzSupport.h"
#include "shell/Ipcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body = fuzzsupport::Bytes(data, size);
    const QString text = QString::fromLatin1(body);
    const IpCheckReply reply = ParseIpCheckReply(body);
    for (const QString* address : {&reply.ClientIP, &reply.BehindProxyIP}) {
        fuzzsupport::Check(address->isEmpty() || text.contains(*address), "an address is a piece of the reply");
        fuzzsupport::Check(address->size() <= text.size(), "an address is no longer than the reply");
        fuzzsupport::Check(address->size() <= 45, "an address is at most 45 characters");
        for (const QChar c : *address)
            fuzzsupport::Check(c.isDigit() || c == u'.' || c == u':' || (c.toLower() >= u'a' && c.toLower() <= u'f'),
                               "an address holds nothing but an address's characters");
    }
    fuzzsupport::Check(!reply.ClientIP.contains(QStringLiteral("IP_1_END;")),
                       "the first address stops at its end marker");
    return 0;
}
