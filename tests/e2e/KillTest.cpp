// The bot headless, killed with SIGKILL at seeded random moments, 50 times over five data
// directories: after each kill the store passes its check, every payout the bot reported
// before the kill is still in it, and the next boot reaches the garage.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/RunTarn.h"
#include "support/TestSupport.h"

using TarnTest::RunTarn;

namespace {

constexpr int kChains = 5;
constexpr int kKillsPerChain = 10;

// Starts the bot with its stdout in `outFile`; returns the child's pid.
pid_t StartBot(const std::string& dataDir, const std::string& outFile) {
    const std::string binary = TarnTest::TarnBinary();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(out, 1);
        ::dup2(null, 2);
        ::execl(binary.c_str(), binary.c_str(), "--data-dir", dataDir.c_str(), "--headless", "--consent",
                "accept", "--autoplay", "--until", "600", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// The last balance the bot reported, or -1.
long LastBalance(const std::string& out) {
    static const std::regex balance(R"(autoplay: balance (-?\d+) dollars\n)");
    long last = -1;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), balance); it != std::sregex_iterator(); ++it)
        last = std::stol((*it)[1]);
    return last;
}

long StoredDollars(const std::string& data) {
    const auto get = RunTarn(data + "prefs get Dollars");
    const std::string prefix = "Dollars\tint\t";
    return get.exitCode == 0 && get.out.rfind(prefix, 0) == 0 ? std::stol(get.out.substr(prefix.size())) : -1;
}

void Chain(int chain, std::vector<std::string>& failures) {
    TarnTest::TempDir dir;
    const std::string data = TarnTest::DataDirOption(dir);
    std::mt19937 rng(1234u + static_cast<unsigned>(chain));
    // Up to 1.5 s of real time: from the first frames to several levels in.
    std::uniform_int_distribution<int> killAfterMs(10, 1500);
    auto fail = [&](int kill, const std::string& what) {
        failures.push_back("chain " + std::to_string(chain) + " kill " + std::to_string(kill) + ": " + what);
    };
    for (int kill = 0; kill < kKillsPerChain; ++kill) {
        const std::string outFile = (dir / "bot.out").string();
        const pid_t pid = StartBot(dir.str(), outFile);
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const std::string out = TarnTest::ReadFile(outFile);

        const long reported = LastBalance(out);
        // A kill in the first frames of a fresh directory may come before the store is made (a
        // slow or sanitized build): nothing can be lost then, as long as nothing was reported.
        if (std::filesystem::exists(dir / "prefs.db")) {
            const auto check = RunTarn(data + "prefs check");
            if (check.exitCode != 0) fail(kill, "store check: " + check.err);
        } else if (reported >= 0) {
            fail(kill, "the bot reported a balance but no store was made");
        }
        const long stored = StoredDollars(data);
        if (reported >= 0 && stored < reported)
            fail(kill, "the bot reported a balance of " + std::to_string(reported) + " but the store holds " +
                           std::to_string(stored));
        const auto boot = RunTarn(data + "--headless --consent accept --autoplay --until 30");
        if (boot.out.find("autoplay: scene Garage\n") == std::string::npos)
            fail(kill, "the next boot did not reach the garage");
        if (boot.err.find("corrupt") != std::string::npos)
            fail(kill, "the next boot found a damaged store: " + boot.err);
    }
}

TEST(KillTest, FiftyKillsLoseNothingPaidAndEveryNextBootReachesTheGarage) {
    std::vector<std::vector<std::string>> failures(kChains);
    std::vector<std::thread> chains;
    for (int c = 0; c < kChains; ++c)
        chains.emplace_back(Chain, c, std::ref(failures[static_cast<size_t>(c)]));
    for (auto& t : chains) t.join();
    for (const auto& list : failures)
        for (const auto& f : list) ADD_FAILURE() << f;
}

}  // namespace
