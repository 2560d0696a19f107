#pragma once
// Runs one disabled test of this test program in a child process whose OpenAL writes what it
// plays to `wavPath` (the wave backend; OpenAL reads its configuration once per process).
// `extraEnv` entries ("NAME=value") are added to the child's environment. True when the child
// test passed.
#include <string>
#include <vector>

namespace TarnTest {

bool RunWaveChild(const std::string& testName, const std::string& wavPath, const std::string& configPath,
                  const std::vector<std::string>& extraEnv = {});

}  // namespace TarnTest
