/*
 * Runs an HTTP GET on a worker thread, keeping the status and error but not the body, and hands
 * web addresses to the browser. Get() starts the thread; Run() obtains libcurl through LoadCurl(),
 * performs the transfer, stores the outcome under the mutex and then marks the request done. The
 * accessors take the same mutex, so they can be called while the worker runs.
 */
#include "platform/net/WebRequest.h"

#include <SDL.h>
#define CURL_DISABLE_TYPECHECK  // the calls go through the pointers below
#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>

#include "platform/core/Log.h"

namespace TarnEngine {
namespace {
// rfind with position 0 can match only at the start, so this is a case-sensitive prefix test.
bool AllowedScheme(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
// libcurl treats a count other than the one it passed as a write error and aborts, so the full
// size is reported. Without a callback it would write the body to stdout.
size_t Discard(char*, size_t size, size_t n, void*) {
    return size * n;
}
// libcurl and the TLS, Kerberos and LDAP libraries it brings are loaded by the first request,
// on its worker thread: a run that never fetches (tests, bots, most starts) does not map and
// relocate some forty libraries before main. Loaded once, initialised once, kept to the end.
struct Curl {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) init = nullptr;
    decltype(&curl_easy_setopt) setopt = nullptr;
    decltype(&curl_easy_perform) perform = nullptr;
    decltype(&curl_easy_getinfo) getinfo = nullptr;
    decltype(&curl_easy_strerror) strerror = nullptr;
    decltype(&curl_easy_cleanup) cleanup = nullptr;
    std::string error;  // why the library is unusable; empty when loaded
};

// Returns false when the symbol is missing, which ends the caller's || chain at the first gap.
template <typename Fn>
bool Bind(void* lib, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(dlsym(lib, name));
    return fn != nullptr;
}

// Concurrent first requests wait in call_once until loading ends. A failure is kept as well: later
// requests get the same error and the load is not tried again.
const Curl& LoadCurl() {
    static Curl curl;
    static std::once_flag once;
    std::call_once(once, [] {
        // RTLD_NOW resolves the symbols here, so an unresolved one fails the load instead of a
        // later call.
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            curl.error = std::string("the HTTP client library libcurl.so.4 cannot be loaded (") +
                         (why ? why : "unknown reason") + ")";
            return;
        }
        if (!Bind(lib, "curl_global_init", curl.globalInit) || !Bind(lib, "curl_easy_init", curl.init) ||
            !Bind(lib, "curl_easy_setopt", curl.setopt) || !Bind(lib, "curl_easy_perform", curl.perform) ||
            !Bind(lib, "curl_easy_getinfo", curl.getinfo) ||
            !Bind(lib, "curl_easy_strerror", curl.strerror) ||
            !Bind(lib, "curl_easy_cleanup", curl.cleanup)) {
            curl.error = "the HTTP client library libcurl.so.4 lacks a function it should have";
            return;
        }
        if (curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) curl.error = "the HTTP client cannot start";
    });
    return curl;
}
}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, double timeoutSeconds) {
    auto r = std::shared_ptr<WebRequest>(new WebRequest());
    r->_url = url;
    if (!AllowedScheme(url)) {
        r->_error = "unsupported address (only http:// and https://)";
        r->_done = true;
        return r;
    }
    // The thread gets a raw pointer because an owning one could make the worker drop the last
    // reference and join itself. The destructor's join keeps the object alive for Run().
    r->_worker = std::thread([raw = r.get(), timeoutSeconds] { raw->Run(timeoutSeconds); });
    return r;
}

WebRequest::~WebRequest() {
    if (_worker.joinable()) _worker.join();  // bounded by the request timeout
}

void WebRequest::Run(double timeoutSeconds) {
    const Curl& api = LoadCurl();
    CURL* curl = api.error.empty() ? api.init() : nullptr;
    std::string error;
    long status = 0;
    if (!api.error.empty()) {
        error = api.error;
    } else if (!curl) {
        error = "cannot create an HTTP client";
    } else {
        char errbuf[CURL_ERROR_SIZE] = {0};
        api.setopt(curl, CURLOPT_URL, _url.c_str());
        // setopt is variadic and does no conversion, so numeric options must be passed as long.
        api.setopt(curl, CURLOPT_HTTPGET, 1L);
        api.setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        api.setopt(curl, CURLOPT_MAXREDIRS, 5L);
        api.setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // AllowedScheme saw only the first address; this holds redirects to the same two schemes.
        api.setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // Limits the whole transfer, connecting included: 2.5 seconds becomes 2500 ms.
        api.setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
        api.setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
        // Stops libcurl from using signals for timeouts, which do not suit a process with several
        // threads.
        api.setopt(curl, CURLOPT_NOSIGNAL, 1L);
        api.setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
        api.setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
        CURLcode rc = api.perform(curl);
        api.getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // An HTTP failure is still CURLE_OK to libcurl, so a 404 reaches the second test and
        // becomes "HTTP status 404". When the transfer itself fails, the detailed buffer is
        // preferred and strerror fills in if it is empty.
        if (rc != CURLE_OK)
            error = errbuf[0] ? errbuf : api.strerror(rc);
        else if (status < 200 || status >= 300)
            error = "HTTP status " + std::to_string(status);
        api.cleanup(curl);
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _error = error;
        _status = status;
    }
    // Set last, so that the status and error are already stored when the request reports done.
    _done = true;
}

bool WebRequest::hasError() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return !_error.empty();
}
long WebRequest::statusCode() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _status;
}
std::string WebRequest::error() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _error;
}

bool OpenUrl(const std::string& url) {
    if (!AllowedScheme(url)) {
        Log::Error("Refusing to open a non-web address: " + url);
        return false;
    }
#if SDL_VERSION_ATLEAST(2, 0, 14)
    // SDL_OpenURL returns 0 on success. With an SDL older than 2.0.14 this block is left out and
    // the function returns false.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning(std::string("Cannot open the address: ") + SDL_GetError());
#endif
    return false;
}

}  // namespace TarnEngine
