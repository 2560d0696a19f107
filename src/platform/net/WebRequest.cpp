#include "platform/net/WebRequest.h"

#include <SDL.h>
#include <curl/curl.h>

#include "platform/core/Log.h"

namespace TarnEngine {
namespace {
bool AllowedScheme(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
size_t Discard(char*, size_t size, size_t n, void*) {
    return size * n;
}
void GlobalInit() {
    static bool once = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)once;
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
    GlobalInit();
    r->_worker = std::thread([raw = r.get(), timeoutSeconds] { raw->Run(timeoutSeconds); });
    return r;
}

WebRequest::~WebRequest() {
    if (_worker.joinable()) _worker.join();  // bounded by the request timeout
}

void WebRequest::Run(double timeoutSeconds) {
    CURL* curl = curl_easy_init();
    std::string error;
    long status = 0;
    if (!curl) {
        error = "cannot create an HTTP client";
    } else {
        char errbuf[CURL_ERROR_SIZE] = {0};
        curl_easy_setopt(curl, CURLOPT_URL, _url.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
        CURLcode rc = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        if (rc != CURLE_OK)
            error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
        else if (status < 200 || status >= 300)
            error = "HTTP status " + std::to_string(status);
        curl_easy_cleanup(curl);
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _error = error;
        _status = status;
    }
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
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning(std::string("Cannot open the address: ") + SDL_GetError());
#endif
    return false;
}

}  // namespace TarnEngine
