/*
 * Runs a command line through popen's shell and gathers its results. The pipe carries stdout
 * alone, so stderr goes to a randomly named temporary file, read back after the command ends and
 * then removed.
 */
#include "support/RunTarn.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <random>

#include "support/TestSupport.h"

namespace TarnTest {

std::string TarnBinary() {
#ifdef TARN_BINARY
    return TARN_BINARY;
#else
    return "tarn";
#endif
}

RunResult RunCommand(const std::string& commandLine) {
    RunResult r;
    std::random_device rd;
    auto errPath = std::filesystem::temp_directory_path() / ("tarn-stderr-" + std::to_string(rd()));
    std::string cmd = commandLine + " 2>" + errPath.string();
    FILE* p = popen(cmd.c_str(), "r");
    // exitCode keeps its -1 here, meaning no command was started.
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    // Death by a signal follows the shell convention: signal 11 gives 139.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.err = ReadFile(errPath);
    std::error_code ec;
    std::filesystem::remove(errPath, ec);
    return r;
}

RunResult RunTarn(const std::string& args, const std::string& env) {
    return RunCommand(env + "'" + TarnBinary() + "' " + args);
}

std::string DataDirOption(const TempDir& dir) {
    return "--data-dir '" + dir.str() + "' ";
}

}  // namespace TarnTest
