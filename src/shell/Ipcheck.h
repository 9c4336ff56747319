#pragma once
// The school's "ipcheck.php" page answers with the address it sees the client at, and the one
// behind a proxy, each between its own markers: "IP_1_START:a.b.c.dIP_1_END;" and the same with
// IP_2. The reply comes from outside the program: anything else in it is ignored.
//
//   const IpCheckReply reply = AskIpCheckPage(address + "ipcheck.php");  // empty ones: no reply
//
// The sign-in waits for the page: the whole request, redirects included, has IpCheckTimeoutMs.
// The page is followed only on its own host and scheme (a redirect to another host or scheme is no
// reply): the addresses go into every session of the run.
#include <QByteArray>
#include <QString>

struct IpCheckReply {
    QString ClientIP;
    QString BehindProxyIP;
};

constexpr int IpCheckTimeoutMs = 3000;

// A missing marker, or an end marker in front of its start marker, leaves that address empty.
// Each address is taken on its own when it is one IPv4 or IPv6 address as QHostAddress reads it
// (without a scope), written as QHostAddress writes it; anything else leaves that one empty: a
// forwarded list ("10.0.0.7, 10.0.0.8"), "unknown", "deadbeef", "::::".
IpCheckReply ParseIpCheckReply(const QByteArray& body);

// Asks the page at url for at most its first 128 bytes and reads them; no answer within
// timeoutMs, a transport error or a redirect off the page's own host gives empty addresses.
IpCheckReply AskIpCheckPage(const QString& url, int timeoutMs = IpCheckTimeoutMs);
