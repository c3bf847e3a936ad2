/*
 * Performs one HTTP GET on the calling thread and reports either a body or a typed error. fetch()
 * checks the address, sets up a libcurl handle and drives it in a loop until it ends or a stop
 * flag is raised. During that loop libcurl calls back into two functions that share a Transfer on
 * fetch()'s stack: one collects the body and enforces the size limit, the other passes on progress
 * and watches the stop flags. The result code, the status and the Transfer are then sorted into a
 * single outcome.
 */
#include "facilities/rest/detail/http.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace facilities::detail {

namespace {

// Global libcurl setup has to come before other use of the library, and fetches may start on
// several threads, so the first caller does it while the others wait.
void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string body;
    std::int64_t maxBytes = 0;
    bool tooLarge = false;
    StopFlags stop;
    const FetchProgress* progress = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so the stored body never passes the limit, even when the server
    // stated no length. With a limit of 1048576, 1048000 bytes held and 1000 arriving, the sum is
    // 1049000 and the chunk is refused.
    if (static_cast<std::int64_t>(t->body.size() + n) > t->maxBytes) {
        // Returning short makes libcurl stop with a write error; the flag says why.
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A nonzero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which
    // fetch() reports as cancelled.
    if (t->stop.raised()) return 1;
    // The second test catches an empty std::function, which is fetch()'s default and would throw
    // if called.
    if (t->progress && *t->progress) (*t->progress)(now, total);
    return 0;
}

rest::ErrorKind kindOf(CURLcode code) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
        case CURLE_TOO_MANY_REDIRECTS:
            return rest::ErrorKind::BadAddress;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return rest::ErrorKind::Unreachable;
        case CURLE_OPERATION_TIMEDOUT:
            return rest::ErrorKind::Timeout;
        case CURLE_FILESIZE_EXCEEDED:
            return rest::ErrorKind::TooLarge;
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
            return rest::ErrorKind::CutShort;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            return rest::ErrorKind::Certificate;
        case CURLE_ABORTED_BY_CALLBACK:
            return rest::ErrorKind::Cancelled;
        default:
            return rest::ErrorKind::Network;
    }
}

rest::Error failure(rest::ErrorKind kind, const std::string& url, const std::string& why, long status = 0) {
    return {kind, status, fmt::format("GET {}: {}", url, why)};
}

}  // namespace

bool isWebAddress(std::string_view url) {
    if (url.empty() || url.size() > 4096) return false;
    // Refuses control characters, spaces, quotes and backslashes. That includes a zero byte, at
    // which c_str() below would cut the text so that only its beginning was parsed. Bytes above
    // 0x7f pass this loop.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    initialiseOnce();
    CURLU* u = curl_url();
    const std::string text(url);
    // With no flags given, libcurl does not guess a missing scheme, so a bare host name fails
    // here.
    bool ok = curl_url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK;
    char* scheme = nullptr;
    char* host = nullptr;
    if (ok) ok = curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
    if (ok) ok = curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
    if (ok) {
        std::string s = scheme ? scheme : "";
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        ok = s == "http" || s == "https";
    }
    // Both pointers start as null and curl_free accepts null, so this one exit serves the failed
    // steps too.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    return ok;
}

FetchResult fetch(const std::string& url, const FetchLimits& limits, StopFlags stop,
                  const FetchProgress& progress) {
    FetchResult out;
    if (!isWebAddress(url)) {
        out.error = failure(rest::ErrorKind::BadAddress, url, "only http and https addresses are fetched");
        return out;
    }
    initialiseOnce();
    Transfer t;
    t.maxBytes = limits.maxBytes;
    t.stop = stop;
    t.progress = &progress;
    char reason[CURL_ERROR_SIZE] = {};

    CURL* h = curl_easy_init();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    // Only the web: the first request and every redirect alike, so a server cannot send the
    // client to a local file or any other scheme.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeoutSeconds * 1000));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeoutSeconds * 1000));
    // Turns down a body by its stated length before it is downloaded; onBody covers one whose
    // length is not stated.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    // Keeps libcurl from using signals for its timeouts, which would not suit a process with
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Khanpura");
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, reason);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    // Progress callbacks are off by default; without this line onProgress would not run.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);

    // The multi interface lets the loop notice a cancel within a few hundredths of a second,
    // even while the server says nothing.
    CURLM* m = curl_multi_init();
    curl_multi_add_handle(m, h);
    int active = 1;
    bool stopped = false;
    while (active > 0) {
        if (stop.raised()) {
            stopped = true;
            break;
        }
        if (curl_multi_perform(m, &active) != CURLM_OK) break;
        if (active > 0) curl_multi_poll(m, nullptr, 0, 50, nullptr);
    }
    // finished tells a transfer that ran to its end, good or bad, from one the loop left early;
    // code alone would read CURLE_OK for both a success and an early exit.
    CURLcode code = CURLE_OK;
    bool finished = false;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &queued))
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == h) {
            code = msg->data.result;
            finished = true;
        }
    long status = 0;
    // The result and status are read before the handles are released, since libcurl's data goes
    // with them. The status stays 0 when no response came.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(m, h);
    curl_multi_cleanup(m);
    curl_easy_cleanup(h);

    out.status = status;
    // The order of these cases matters. The size flag is tested before the general failure because
    // a short return from onBody arrives as a write error, which kindOf() would class as Network.
    if (stopped || (finished && code == CURLE_ABORTED_BY_CALLBACK)) {
        out.error = failure(rest::ErrorKind::Cancelled, url, "cancelled");
    } else if (!finished) {
        out.error = failure(rest::ErrorKind::Network, url, "the transfer could not run");
    } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        out.error = failure(rest::ErrorKind::TooLarge, url,
                            fmt::format("the body is longer than {} bytes", limits.maxBytes), status);
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        // The first address has already passed isWebAddress(), so this code is put down to a
        // redirect.
        out.error =
            failure(rest::ErrorKind::BadAddress, url, "refused a redirect away from http and https", status);
    } else if (code != CURLE_OK) {
        // libcurl may leave the buffer empty; its general text for the code is used then.
        const std::string why = reason[0] ? reason : curl_easy_strerror(code);
        out.error = failure(kindOf(code), url, why, status);
    } else if (status < 200 || status > 299) {
        out.error =
            failure(rest::ErrorKind::Status, url, fmt::format("the server answered {}", status), status);
    } else {
        // Only a 2xx answer hands over its body: for a 404 the page is dropped, and the status and
        // error remain.
        out.body = std::move(t.body);
    }
    return out;
}

}  // namespace facilities::detail
