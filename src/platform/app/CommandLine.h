#pragma once
#include <string>

#include "platform/app/AppOptions.h"

namespace TarnEngine {

// Parses argv into options and resolves the data and assets folders. Returns true when the
// app should run; false with exitCode set (0 for --help, 2 for bad input) and a message printed.
bool ParseCommandLine(int argc, char** argv, AppOptions& options, int& exitCode);

// The data directory rule, for tools and tests: explicit, else $TARN_DATA_DIR, else
// $XDG_DATA_HOME/tarn, else $HOME/.local/share/tarn.
std::string ResolveDataDir(const std::string& explicitDir);
std::string ResolveAssetsDir(const std::string& explicitDir);
// The run's wall clock: the --clock text when given, else $TARN_CLOCK; sets clockStart, or
// clockError (a bad text never stops the game: it runs on the system clock).
void ResolveClock(bool given, const std::string& text, AppOptions& options);

}  // namespace TarnEngine
