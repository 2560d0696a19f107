#pragma once
// Shared helpers for tests: temporary directories that clean up after themselves.
#include <filesystem>
#include <string>

namespace TarnTest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return _path; }
    std::string str() const { return _path.string(); }
    std::filesystem::path operator/(const std::string& rel) const { return _path / rel; }

private:
    std::filesystem::path _path;
};

std::string ReadFile(const std::filesystem::path& p);

}  // namespace TarnTest
