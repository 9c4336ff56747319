// The school's "ipcheck.php" reply as start-up reads it: two addresses between their markers.
// Whatever arrives, each address is a piece of the reply itself and holds no marker's start.
#include "FuzzSupport.h"
#include "shell/Ipcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body = fuzzsupport::Bytes(data, size);
    const QString text = QString::fromLatin1(body);
    const IpCheckReply reply = ParseIpCheckReply(body);
    for (const QString* address : {&reply.ClientIP, &reply.BehindProxyIP}) {
        fuzzsupport::Check(address->isEmpty() || text.contains(*address), "an address is a piece of the reply");
        fuzzsupport::Check(address->size() <= text.size(), "an address is no longer than the reply");
    }
    fuzzsupport::Check(!reply.ClientIP.contains(QStringLiteral("IP_1_END;")),
                       "the first address stops at its end marker");
    return 0;
}
