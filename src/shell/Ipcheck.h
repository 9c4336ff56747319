#pragma once
// The school's "ipcheck.php" page answers with the address it sees the client at, and the one
// behind a proxy, each between its own markers: "IP_1_START:a.b.c.dIP_1_END;" and the same with
// IP_2. The reply comes from outside the program: anything else in it is ignored.
#include <QByteArray>
#include <QString>

struct IpCheckReply {
    QString ClientIP;
    QString BehindProxyIP;
};

// A missing marker, or an end marker in front of its start marker, leaves that address empty.
// An address written with anything but digits, hex letters, dots and colons, or longer than 45
// characters, leaves both empty: the reply counts as none.
IpCheckReply ParseIpCheckReply(const QByteArray& body);
