/*
 * Holds the process's one current opener and turns requested addresses into ones a browser can
 * show. Current() fills an empty slot with a recorder, and Use() replaces what the slot holds. The
 * system opener maps the address through BrowserAddress, then passes the result to OpenUrl; the
 * recorder only logs and stores it.
 */
#include "platform/net/UrlOpener.h"

#include "platform/core/Log.h"
#include "platform/net/WebRequest.h"

namespace TarnEngine {

namespace {
std::unique_ptr<UrlOpener>& Slot() {
    static std::unique_ptr<UrlOpener> opener;
    return opener;
}
constexpr std::string_view kStoreDeepLink = "market://details?id=";
constexpr std::string_view kStoreWebPage = "https://play.google.com/store/apps/details?id=";

// A package identifier: letters, digits, '_' and '.', nothing that could change the address.
bool IsPackageId(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '.'))
            return false;
    return true;
}
}  // namespace

UrlOpener& UrlOpener::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<RecordingUrlOpener>();
    return *slot;
}

// The replaced opener is destroyed here, so a reference obtained from Current() must not be kept
// across this call.
void UrlOpener::Use(std::unique_ptr<UrlOpener> opener) {
    Slot() = opener ? std::move(opener) : std::make_unique<RecordingUrlOpener>();
}

// Web addresses pass unchanged. For a store link, the id "a.b_1" is appended to the web page
// prefix, while "a.b&c=1" fails at '&' and gives an empty string.
std::string SystemUrlOpener::BrowserAddress(const std::string& url) {
    if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) return url;
    if (url.rfind(kStoreDeepLink, 0) == 0) {
        const std::string id = url.substr(kStoreDeepLink.size());
        if (IsPackageId(id)) return std::string(kStoreWebPage) + id;
    }
    return "";
}

bool SystemUrlOpener::Open(const std::string& url) {
    const std::string address = BrowserAddress(url);
    if (address.empty()) {
        Log::Error("Refusing to open the address '" + url + "': not a web page or a store link");
        return false;
    }
    return OpenUrl(address);
}

bool RecordingUrlOpener::Open(const std::string& url) {
    Log::Info("Opening " + url + " (recorded)");
    _opened.push_back(url);
    return true;
}

RecordingUrlOpener* RecordingUrlOpener::CurrentRecorder() {
    // Current() creates a recorder in an empty slot, so this is non-null before the first Use().
    return dynamic_cast<RecordingUrlOpener*>(&Current());
}

}  // namespace TarnEngine
