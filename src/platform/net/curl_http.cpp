/*
 * Runs one HTTP GET through libcurl and streams the body into the caller's sink. Get configures an
 * easy handle with the request's limits, proxy and timeouts, then drives it through a multi handle
 * so that a stop request can wake the wait. Write counts each chunk against the byte limit in a
 * Transfer it shares with Get and hands the chunk on. ErrorText turns the final code into a
 * message. The constructor's one-time global init runs before any Get on that object.
 */
#include "platform/net/curl_http.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace ss {

namespace {

// State that Write shares with Get for one transfer. Both limits reach libcurl only as a refused
// write, so these flags tell Get afterwards which one stopped it.
struct Transfer {
    const HttpSink& Sink;
    int64_t MaxBytes = 0;
    int64_t Received = 0;
    bool TooLarge = false;
    bool SinkRefused = false;
};

size_t Write(char* data, size_t size, size_t count, void* user)
{
    Transfer& t = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    t.Received += int64_t(bytes);
    // Received is counted before the check, so a chunk that crosses the limit is refused whole:
    // with MaxBytes 1000, chunks of 600 and 500 make 1100, and the second never reaches the sink.
    // Returning 0 makes libcurl abort the transfer.
    if (t.Received > t.MaxBytes) {
        t.TooLarge = true;
        return 0;
    }
    if (!t.Sink(std::string_view(data, bytes))) {
        t.SinkRefused = true;
        return 0;
    }
    return bytes;
}

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiDeleter {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

std::string SecondsText(int ms)
{
    // Rounds up to whole seconds, as the stall setting does: 1500 ms reads "2 s", 1000 ms reads "1
    // s".
    return std::to_string((ms + 999) / 1000) + " s";
}

std::string ErrorText(CURLcode code, const char* detail, const HttpRequest& request, CURL* easy)
{
    switch (code) {
    case CURLE_HTTP_RETURNED_ERROR: {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        return "the server answered HTTP " + std::to_string(status);
    }
    case CURLE_TOO_MANY_REDIRECTS: return "more than " + std::to_string(request.MaxRedirects) + " redirects";
    case CURLE_UNSUPPORTED_PROTOCOL:
        // detail is libcurl's error buffer and is empty when libcurl wrote nothing into it;
        // libcurl's generic text for the code is used then.
        return "not an http or https address (" + std::string(*detail ? detail : curl_easy_strerror(code)) + ")";
    case CURLE_OPERATION_TIMEDOUT:
        return "timed out: the server sent too little for " + SecondsText(request.StallTimeoutMs) + " (" + detail + ")";
    default: return *detail ? detail : curl_easy_strerror(code);
    }
}

}  // namespace

CurlHttp::CurlHttp()
{
    static std::once_flag once;
    // curl_global_init must run before any handle is made; call_once runs it once per process,
    // however many instances are built, and makes concurrent constructors wait for it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResult CurlHttp::Get(const HttpRequest& request, const HttpSink& sink, std::stop_token stop)
{
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi)
        return {false, "out of memory"};
    CURL* e = easy.get();
    Transfer transfer{sink, request.MaxBytes};
    char detail[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(e, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(request.MaxRedirects));
    // Statuses of 400 and above end the transfer as CURLE_HTTP_RETURNED_ERROR rather than passing
    // an error page to the sink.
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(request.ConnectTimeoutMs));
    // libcurl counts the stall in whole seconds.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 100L);
    // Fewer than 100 bytes per second for this many seconds aborts the transfer as
    // CURLE_OPERATION_TIMEDOUT; 2500 ms becomes 3 s.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, long((request.StallTimeoutMs + 999) / 1000));
    curl_easy_setopt(e, CURLOPT_USERAGENT, request.UserAgent.c_str());
    // An empty string offers every encoding libcurl was built with, and Write receives the decoded
    // bytes.
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // An empty proxy keeps libcurl from reading the environment on its own: the proxy is the
    // session's, as the request names it.
    curl_easy_setopt(e, CURLOPT_PROXY, request.ProxyHost.c_str());
    if (!request.ProxyHost.empty()) {
        curl_easy_setopt(e, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
        curl_easy_setopt(e, CURLOPT_PROXYPORT, long(request.ProxyPort));
        curl_easy_setopt(e, CURLOPT_NOPROXY, request.NoProxy.c_str());
    }
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, detail);

    // The multi interface lets a stop request wake the transfer at once, whatever it waits for.
    curl_multi_add_handle(multi.get(), e);
    CURLM* m = multi.get();
    // The callback runs on whichever thread asks for the stop and only wakes the poll; the loop
    // then sees the stop and removes the handle.
    std::stop_callback wake(stop, [m] { curl_multi_wakeup(m); });
    int running = 1;
    // perform advances the transfer and sets running to 0 once it is done; poll waits at most a
    // second for socket activity or a wakeup.
    while (running) {
        if (stop.stop_requested()) {
            curl_multi_remove_handle(m, e);
            return {false, "stopped"};
        }
        // A multi-level failure leaves the loop early; code then stays CURLE_FAILED_INIT unless a
        // done message is read below.
        if (curl_multi_perform(m, &running) != CURLM_OK)
            break;
        if (running)
            curl_multi_poll(m, nullptr, 0, 1000, nullptr);
    }
    CURLcode code = CURLE_FAILED_INIT;
    int queued = 0;
    // Only this handle's done message carries the transfer's result.
    while (CURLMsg* message = curl_multi_info_read(m, &queued))
        if (message->msg == CURLMSG_DONE && message->easy_handle == e)
            code = message->data.result;
    curl_multi_remove_handle(m, e);
    if (code == CURLE_OK)
        return {true, {}};
    // The byte-limit and sink flags are checked before the code, because libcurl reports both as a
    // plain write error.
    if (transfer.TooLarge)
        return {false, "the body is larger than " + std::to_string(request.MaxBytes) + " bytes"};
    if (transfer.SinkRefused)
        return {false, "the body could not be kept"};
    return {false, ErrorText(code, detail, request, e)};
}

}  // namespace ss
