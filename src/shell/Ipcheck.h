#pragma once
// The school's "ipcheck.php" page answers with the address it sees the client at, and the one
// behind a proxy, each between its own markers: "IP_1_START:a.b.c.dIP_1_END;" and the same with
// IP_2. The reply comes from outside the program: anything else in it is ignored.
//
//   const IpCheckReply reply = AskIpCheckPage(address + "ipcheck.php");  // empty ones: no reply
//
// The sign-in waits for the page: the whole request, redirects included, has IpCheckTimeoutMs.
// The page is followed only on its own host: to the same scheme and port, or from http to https
// on the default ports (a site that moved to https); a redirect elsewhere is no reply, and so is
// an answer whose status is not 2xx. The addresses go into every session of the run.
#include <QByteArray>
#include <QString>

struct IpCheckReply {
    QString ClientIP;
    QString BehindProxyIP;
};

constexpr int IpCheckTimeoutMs = 3000;

// A missing marker, or an end marker in front of its start marker, leaves that address empty.
// Each address is taken on its own, blanks around it aside, when it is one address as the page
// meant it, and stored in its usual form: IPv4 as four decimal numbers 0-255 (a leading zero is
// decimal: "192.168.001.010" is 192.168.1.10), IPv6 as QHostAddress reads and writes it, without
// a scope. Anything else leaves that one empty: a short form ("127.1"), a forwarded list
// ("10.0.0.7, 10.0.0.8"), "unknown", "deadbeef", "::::", "fe80::1%eth0".
IpCheckReply ParseIpCheckReply(const QByteArray& body);

// Asks the page at url for at most its first 128 bytes and reads them; no answer within
// timeoutMs, a transport error, a status other than 2xx or a redirect off the page's own host
// gives empty addresses.
IpCheckReply AskIpCheckPage(const QString& url, int timeoutMs = IpCheckTimeoutMs);
