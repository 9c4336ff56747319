// The school's "ipcheck.php" reply as start-up reads it: two addresses between their markers.
// Whatever arrives, each address is empty or one IPv4 or IPv6 address in its usual form, as
// QHostAddress writes it (so it reads back as itself: an IPv4 part with a leading zero, which
// QHostAddress reads as octal, or a short form never comes out), with nothing but an address's
// characters in it.
#include <QHostAddress>

#include "FuzzSupport.h"
#include "shell/Ipcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body = fuzzsupport::Bytes(data, size);
    const IpCheckReply reply = ParseIpCheckReply(body);
    for (const QString* address : {&reply.ClientIP, &reply.BehindProxyIP}) {
        if (address->isEmpty()) continue;
        const QHostAddress read(*address);
        fuzzsupport::Check(!read.isNull() && read.toString() == *address, "an address reads back as itself");
        fuzzsupport::Check(read.protocol() == QAbstractSocket::IPv6Protocol || address->count(u'.') == 3,
                           "an IPv4 address has its four parts");
        fuzzsupport::Check(address->size() <= 45, "an address is at most 45 characters");
        for (const QChar c : *address)
            fuzzsupport::Check(c.isDigit() || c == u'.' || c == u':' || (c >= u'a' && c <= u'f'),
                               "an address holds nothing but an address's characters");
    }
    return 0;
}
