#include "platform/CurlHandle.h"

#include <mutex>

namespace curlutil {

void EnsureGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

Easy::Easy() {
    EnsureGlobalInit();
    Handle = curl_easy_init();
    if (!Handle) return;
    curl_easy_setopt(Handle, CURLOPT_NOSIGNAL, 1L);
    // Direct access: an empty proxy overrides the *_proxy environment variables, and
    // NOPROXY "*" keeps any proxy away for every host.
    curl_easy_setopt(Handle, CURLOPT_PROXY, "");
    curl_easy_setopt(Handle, CURLOPT_NOPROXY, "*");
}

Easy::~Easy() {
    if (Handle) curl_easy_cleanup(Handle);
}

HeaderList::~HeaderList() {
    if (List) curl_slist_free_all(List);
}

void HeaderList::Append(const QByteArray& line) {
    if (curl_slist* next = curl_slist_append(List, line.constData())) List = next;
}

QString ErrorText(CURLcode code) {
    return QString::fromUtf8(curl_easy_strerror(code));
}

}  // namespace curlutil
