/*
 * Starts this same executable again with a filter for one test, after writing an OpenAL
 * configuration that selects the wave backend, and turns the child's exit code into the result.
 */
#include "support/WaveChild.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

extern char** environ;

namespace TarnTest {

bool RunWaveChild(const std::string& testName, const std::string& wavPath, const std::string& configPath,
                  const std::vector<std::string>& extraEnv) {
    std::ofstream(configPath) << "[general]\ndrivers = wave\n[wave]\nfile = " << wavPath << "\n";
    std::vector<std::string> env = {"ALSOFT_CONF=" + configPath, "ALSOFT_DRIVERS=wave"};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // The parent's own ALSOFT_ variables are left out, so the ALSOFT_DRIVERS value set by the test
    // main cannot compete with wave.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("ALSOFT_", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    // These pointers refer into env's strings, so env must not change from here until the spawn.
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe", filter = "--gtest_filter=" + testName,
                also = "--gtest_also_run_disabled_tests";
    char* argv[] = {self.data(), filter.data(), also.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace TarnTest
