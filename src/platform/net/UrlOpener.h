#pragma once
// Where the game sends the player's browser (the store page). One opener is current per
// process, chosen at start-up as a setting: the system opener hands the address to the
// platform (SDL_OpenURL, never a shell command); the recorder only keeps and logs it, for
// headless runs and tests. Until start-up chooses, the recorder is current, so nothing a test
// does opens a browser.
#include <memory>
#include <string>
#include <vector>

namespace TarnEngine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the address was handed on (or recorded).
    virtual bool Open(const std::string& url) = 0;

    static UrlOpener& Current();
    // Replaces the current opener; null goes back to a fresh recorder.
    static void Use(std::unique_ptr<UrlOpener> opener);
    // Shortcut: Current().Open(url).
    static bool OpenCurrent(const std::string& url) { return Current().Open(url); }
};

// The platform's browser. A store deep link ("market://details?id=X") opens as the store's
// web page for the same id, which every desktop can show; other non-web addresses are refused.
class SystemUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
    // The address the browser gets for `url`; empty when it is not one the opener passes on.
    static std::string BrowserAddress(const std::string& url);
};

// Keeps every address it is asked to open, in order, and logs "Opening <url> (recorded)".
class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
    const std::vector<std::string>& opened() const { return _opened; }
    void Clear() { _opened.clear(); }
    // The current opener when it is a recorder, else null.
    static RecordingUrlOpener* CurrentRecorder();

private:
    std::vector<std::string> _opened;
};

}  // namespace TarnEngine
