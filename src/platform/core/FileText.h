#pragma once
// Reading a whole text file with a size limit, so a device or a huge file is refused quickly
// instead of filling memory.
#include <cstddef>
#include <string>

namespace TarnEngine {

// Reads at most `limit` bytes of a file (a device such as /dev/zero stops there). False, with
// `error` set, when the file cannot be opened or read, or holds more than `limit` bytes.
bool ReadFileLimited(const std::string& path, std::size_t limit, std::string& text, std::string& error);

}  // namespace TarnEngine
