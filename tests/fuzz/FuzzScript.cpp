// The --script parser on any text: a step list or a message naming the line, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script = TarnEngine::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size),
                                                 "fuzz.txt", error);
    if (!script && error.rfind("fuzz.txt:", 0) != 0)
        __builtin_trap();  // a refusal always names the file and line
    return 0;
}
