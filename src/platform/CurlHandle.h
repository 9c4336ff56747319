#pragma once
// The libcurl pieces the HTTP and FTP layers share: one global initialisation for the process
// and RAII owners of an easy handle and a header list.
#include <curl/curl.h>

#include <QByteArray>
#include <QString>

namespace curlutil {

// curl_global_init once, on first use, from whichever thread gets here first.
void EnsureGlobalInit();

// An easy handle that is cleaned up with its owner. Every handle made here talks directly to
// the peer: no proxy from settings or environment, and no signals (safe on any thread).
class Easy {
public:
    Easy();
    ~Easy();
    Easy(const Easy&) = delete;
    Easy& operator=(const Easy&) = delete;
    CURL* get() const { return Handle; }
    explicit operator bool() const { return Handle != nullptr; }

private:
    CURL* Handle = nullptr;
};

class HeaderList {
public:
    HeaderList() = default;
    ~HeaderList();
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;
    void Append(const QByteArray& line);
    curl_slist* get() const { return List; }

private:
    curl_slist* List = nullptr;
};

// The transport error text of a libcurl result code. It never holds the address or the
// account, unlike libcurl's error buffer, which may echo the host or the path.
QString ErrorText(CURLcode code);

}  // namespace curlutil
