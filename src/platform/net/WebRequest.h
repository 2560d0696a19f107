#pragma once
// One HTTP(S) GET on a worker thread; the main thread polls isDone() (a routine waits with
// WaitUntil). Transport errors and non-2xx statuses count as errors. Only http:// and
// https:// addresses are fetched; anything else fails at once without touching the network.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace TarnEngine {

class WebRequest {
public:
    static std::shared_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds = 10.0);
    ~WebRequest();

    bool isDone() const { return _done.load(); }
    bool hasError() const;      // valid once done
    long statusCode() const;    // 0 when no response
    std::string error() const;  // empty when none
    const std::string& url() const { return _url; }

private:
    WebRequest() = default;
    void Run(double timeoutSeconds);

    std::string _url;
    std::atomic<bool> _done{false};
    mutable std::mutex _mutex;
    std::string _error;
    long _status = 0;
    std::thread _worker;
};

// Opens an address in the system browser (the store page); false when no browser is there.
bool OpenUrl(const std::string& url);

}  // namespace TarnEngine
