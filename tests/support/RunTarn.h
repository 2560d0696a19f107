#pragma once
// Runs the tarn binary (or any command) in a shell and collects exit code, stdout and stderr.
#include <string>

namespace TarnTest {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// args is appended to the binary path as written (quote where needed); env is a prefix such
// as "TARN_DATA_DIR=/tmp/x " (may be empty).
RunResult RunTarn(const std::string& args, const std::string& env = "");
RunResult RunCommand(const std::string& commandLine);
std::string TarnBinary();

class TempDir;
// "--data-dir 'DIR' ", to start a command line with.
std::string DataDirOption(const TempDir& dir);

}  // namespace TarnTest
