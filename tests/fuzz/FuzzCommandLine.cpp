// The command line: the input is split into words at newlines. Parsing gives options or an
// exit code with a message; it never crashes or throws.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"tarn"};
    std::string word;
    for (std::size_t i = 0; i < size && words.size() < 64; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            words.push_back(word);
            word.clear();
        } else if (c != '\0') {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    TarnEngine::AppOptions options;
    int exitCode = 0;
    if (!TarnEngine::ParseCommandLine(static_cast<int>(words.size()), argv.data(), options, exitCode) &&
        exitCode != 0 && exitCode != 2)
        __builtin_trap();  // a refusal is "bad usage" (2); help exits 0
    return 0;
}
