#pragma once
// The local test store: approves (or, set so, declines) every purchase after a short real-time
// wait, without taking any money, and logs each one as a test purchase. Answers are posted
// through SdkDispatcher, so they arrive in a later frame. Unconsumed purchases live as long as
// the process.
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/Store.h"

namespace TarnEngine {

struct LocalTestStoreSettings {
    bool approve = true;         // false: every purchase fails with "declined by the test store"
    double answerSeconds = 0.3;  // real seconds before the answer
};

class LocalTestStore : public Store {
public:
    LocalTestStore() = default;
    explicit LocalTestStore(LocalTestStoreSettings s) : _settings(s) {}

    // The current provider when it is the local test store, else null.
    static LocalTestStore* CurrentLocal();
    LocalTestStoreSettings& settings() { return _settings; }

    bool IsTestStore() const override { return true; }
    void Purchase(const std::string& productId) override;
    bool Consume(const std::string& transactionId) override;
    std::vector<StorePurchase> Unconsumed() const override { return _unconsumed; }

private:
    LocalTestStoreSettings _settings;
    std::vector<StorePurchase> _unconsumed;
    int _next = 1;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);  // answers after destruction are dropped
};

}  // namespace TarnEngine
