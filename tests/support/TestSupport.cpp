/*
 * Creates and removes randomly named temporary directories, and reads whole files as raw bytes.
 */
#include "support/TestSupport.h"

#include <fstream>
#include <random>
#include <sstream>

namespace TarnTest {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0; i < 100; ++i) {
        auto p = base / ("tarn-test-" + std::to_string(rd()));
        // False means the name was already taken, so a directory is adopted, and later deleted,
        // only if this call made it.
        if (std::filesystem::create_directory(p)) {
            _path = p;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace TarnTest
